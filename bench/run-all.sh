#!/usr/bin/env bash
# Builds the benchmarks (Release) into build-bench/ and prints every figure of the README's table
# with its ratio to the floor: full-size save, compile and load against one write call and a
# memchr scan, the window's list and panel, and the whole-process start-up and peak memory of the
# editor against a bare QMainWindow under Xvfb. Takes a few minutes; nothing here is a test.
#   bench/run-all.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-bench"
"$top/scripts/install-deps"
cmake -S "$top" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRIN_BENCH=ON \
      -DVELTRIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" >/dev/null
results="$out/results"
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen

# Median real time in ms of one benchmark from a Google Benchmark CSV.
median() { awk -F, -v n="\"$2/real_time_median\"" '$1 == n {printf "%.1f", $3 / ($5 == "\"us\"" ? 1000 : 1)}' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

echo "== full-size save, compile, load (median of 5) =="
"$out/bench/bench_fullsize" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=1 --benchmark_format=csv >"$results/fullsize.csv" 2>/dev/null
f="$results/fullsize.csv"
save=$(median "$f" BM_Save); saveFloor=$(median "$f" BM_SaveFloor/fsync:1)
compile=$(median "$f" BM_CompileAll); compileFloor=$(median "$f" BM_CompileFloor/fsync:1)
load=$(median "$f" BM_Load); loadFloor=$(median "$f" BM_LoadFloor)
printf '%-44s %9s ms  floor %9s ms  ratio %s\n' \
  "save (project text + atomic writer)" "$save" "$saveFloor" "$(ratio "$save" "$saveFloor")" \
  "  of which the atomic writer alone" "$(median "$f" BM_SaveWriter)" "$saveFloor" \
  "$(ratio "$(median "$f" BM_SaveWriter)" "$saveFloor")" \
  "compile all (4 files)" "$compile" "$compileFloor" "$(ratio "$compile" "$compileFloor")" \
  "load" "$load" "$loadFloor" "$(ratio "$load" "$loadFloor")"

echo "== the window (median of 3) =="
"$out/bench/bench_window" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$results/window.csv" 2>/dev/null
for b in BM_ListActions BM_DispAction BM_SelectEntry BM_PaintAfterSelect; do
  for size in 0 1 2; do
    printf '%-44s %9s ms\n' "$b full_size:$size" "$(median "$results/window.csv" "$b/full_size:$size")"
  done
done
# A key typed into each box, from the key to the stored text, at 2 KB texts and at full size.
boxes=(txtCaption txtText txtCut txtSound txtTerrain txtDescription txtVictory txtDefeat)
for box in 0 1 2 3 4 5 6 7; do
  for size in 0 1; do
    printf '%-44s %9s ms\n' "key in ${boxes[$box]} full_size:$size" \
      "$(median "$results/window.csv" "BM_TypeKey/box:$box/full_size:$size")"
  done
done

echo "== whole process: start-up to the mapped window under Xvfb (MapNotify), peak memory up to it =="
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
# The editor as it is started (its own executable, a data folder without a recovery file), against
# a bare window and a bare window with a menu bar, which loads the fonts before it is shown too.
XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" "$out/bench/startup_map" --runs 31 \
  "bare=$out/bench/startup_bare --stay" "bare+menu=$out/bench/startup_bare --stay --menu" \
  "editor=$out/work/veltrin-briefing-editor"

echo "== full size as one process (size_driver), peak memory against the 109 MB project =="
export QT_QPA_PLATFORM=offscreen
for mode in --no-window "" --tools "--tools --every-tab"; do
  rm -rf "$work/size"
  # shellcheck disable=SC2086  # a mode is one or two options
  kb=$(/usr/bin/time -f %M "$out/bench/size_driver" "$work/size" $mode 2>&1 >/dev/null | tail -n1)
  printf '%-44s %9s MB  ratio %s\n' "size_driver ${mode:-with the window}" "$(ratio "$kb" 1024)" \
    "$(ratio "$kb" $((109060041 / 1024)))"
done

echo "== the preview at 1, 2 and 4 times full size (median of 5) =="
"$out/bench/bench_preview" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$results/preview.csv" 2>/dev/null
for b in BM_OpenPreview/times:1/iterations:3 BM_OpenPreview/times:2/iterations:3 \
         BM_OpenPreview/times:4/iterations:3 BM_StepForward/times:1 BM_ChooseStep/times:1 \
         BM_RetimeAfterAListEdit/times:1/iterations:3; do
  printf '%-44s %9s ms\n' "$b" "$(median "$results/preview.csv" "$b")"
done
