#!/usr/bin/env bash
# Makes the README's pictures of the editor in docs/, each drawn in an X server of its own by
# veltrin-window-shot on a copy of the sample folder: the main window with the sample open and its
# map imported, the check beside it, the preview at a dialogue line and at an objective and after
# a Delete in the main window, the preview playing the German translation, the Edit menu after a
# Delete, the unsaved question, Make Scratch Voices speaking the sample's lines, File > Open
# Recent, a dialogue's typos with their context menu, and the Edit menu after Replace All; or only
# the scenes named. Builds nothing: run it after the build
# (cmake --build build). Needs Xvfb and ImageMagick.
#   tools/make-screenshot.sh [BUILD_FOLDER [SCENE...]]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
build=${1:-$root/build}
driver=$build/tools/veltrin-window-shot
scenes=(window check preview-dialogue preview-objective preview-after-delete preview-german edit-undo unsaved scratch-voices open-recent spelling replace-all)
if [ $# -gt 1 ]; then scenes=("${@:2}"); fi

fail() { echo "make-screenshot: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/install-deps installs it)"
# ImageMagick keeps the committed pictures small; it is needed here only.
command -v convert >/dev/null || fail "convert is missing (apt-get install imagemagick)"
[ -x "$driver" ] || fail "no $driver: build first (cmake --build $build)"

work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$root/docs"
for scene in "${scenes[@]}"; do
  # A fresh server, program folder and data folder (where a recovery file would go) each time.
  rm -rf "$work/program" "$work/data" "$work/config"
  cp -r "$root/samples" "$work/program"
  # The scratch voices stand in for recordings that are not there yet.
  if [ "$scene" = scratch-voices ]; then rm -f "$work/program"/missions/Sample/*.wav; fi
  mkdir "$work/data" "$work/config"
  start_xvfb "$work"
  out=$root/docs/$scene.png
  XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb \
    "$driver" "$scene" "$work/program" Sample.brf Sample.bmp "$out"
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; xvfb=""
  rm -f "$work/display"
  # Over ~150 KB a picture keeps 256 colours, dithered, which shows no difference at this size.
  convert "$out" -strip -define png:compression-level=9 "$out"
  if [ "$(stat -c %s "$out")" -gt 150000 ]; then
    convert "$out" -strip -colors 256 "PNG8:$out"
  fi
  echo "wrote $out ($(stat -c %s "$out") bytes)"
done
