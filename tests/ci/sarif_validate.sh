#!/usr/bin/env bash
# The check's SARIF output judged by the SARIF multitool's validator (npm @microsoft/sarif-multitool):
# the SARIF 2.1.0 schema and the validator's own rules, for one project (by a relative and by an
# absolute path) and for --check-all.
# The validator is the one on PATH, else the one installed before in TOOL-DIR, else npm installs
# it there; the test is skipped, with the reason, only when npm is missing or cannot reach it.
# Usage: sarif_validate.sh EXECUTABLE WORK-DIR TOOL-DIR
set -euo pipefail
exe=$1 work=$2 tools=$3
version=5.7.0

validator=$(command -v sarif-multitool || true)
if [ -z "$validator" ] && [ -x "$tools/node_modules/.bin/sarif-multitool" ]; then
  validator=$tools/node_modules/.bin/sarif-multitool
fi
if [ -z "$validator" ]; then
  if ! command -v npm >/dev/null; then
    echo "SKIPPED: npm is not installed, so the SARIF multitool cannot be installed"
    exit 77
  fi
  mkdir -p "$tools"
  if ! log=$(npm install --prefix "$tools" --no-audit --no-fund --loglevel=error \
               "@microsoft/sarif-multitool@$version" 2>&1); then
    echo "$log"
    if ! npm view "@microsoft/sarif-multitool@$version" version >/dev/null 2>&1; then
      echo "SKIPPED: npm cannot reach @microsoft/sarif-multitool@$version in its registry"
      exit 77
    fi
    echo "npm reaches the registry, but installing the SARIF multitool failed"
    exit 1
  fi
  validator=$tools/node_modules/.bin/sarif-multitool
fi
# npm may leave the platform package's install script unrun, and with it the program's mode.
find "$tools/node_modules/@microsoft" -name Sarif.Multitool -type f -exec chmod u+x {} + 2>/dev/null || true

rm -rf "$work" && mkdir -p "$work/game/missions/Merge" "$work/game/multiplayer/missions/Clean"
cd "$work"
# A merge that left an action line too many and faults of each severity, a mission without its
# files, a text with quotes, bars and non-ASCII letters, and a project in a multiplayer mission.
printf '0\r\n0,"","Move\r\nout.",1,"PARKR_1.CUT","",0,0,0,0\r\n0,"","x",1,"PARKER_1.CUT","",0,0,0,0\r\n"a"\r\n"b"\r\n"c"\r\n"d"\r\n' \
  >"game/Merge.brf"
printf '0\r\n0,"","Caf\xe9 | \xc3\xa9 \x81",1,"PARKER_1.CUT","gone.wav",0,0,0,0\r\n"a"\r\n"b"\r\n"c"\r\n"d"\r\n' \
  >"game/Clean.brf"
printf '"Clean"\r\n' >game/multiplayer/missions/Clean/CleanName.txt

status=0
"$exe" --check game/Merge.brf --mission Merge --game-folder game --format sarif >one.sarif || status=$?
[ "$status" = 1 ] || { echo "--check ended with $status, not 1"; cat one.sarif; exit 1; }
status=0
"$exe" --check-all game --format sarif >all.sarif || status=$?
[ "$status" = 1 ] || { echo "--check-all ended with $status, not 1"; cat all.sarif; exit 1; }
# A project named by its absolute path, which the log gives as a file URI.
status=0
"$exe" --check "$PWD/game/Merge.brf" --format sarif >absolute.sarif || status=$?
[ "$status" = 1 ] || { echo "--check of an absolute path ended with $status, not 1"; cat absolute.sarif; exit 1; }

# The validator must see a fault where there is one: a line number given as a text.
sed 's/"startLine": \([0-9]*\)/"startLine": "\1"/' one.sarif >broken.sarif
if ! "$validator" validate broken.sarif --output broken.sarif.validation 2>&1 | grep -q ': error JSON'; then
  echo "the validator finds no fault in a log with a line number given as a text"
  exit 1
fi

failed=0
for log in one.sarif all.sarif absolute.sarif; do
  echo "== $validator validate $log"
  rm -f "$log.validation"
  result=0
  out=$("$validator" validate "$log" --output "$log.validation" 2>&1) || result=$?
  echo "$out"
  # The program has no web address to give as the tool's informationUri (SARIF2005); every other
  # error or warning fails the test.
  if [ "$result" != 0 ] || echo "$out" | grep -E ': (error|warning) [A-Z]+[0-9]+' | grep -v SARIF2005 | grep -q .; then
    failed=1
  fi
  grep -q '"results"' "$log" || failed=1
done
exit $failed
