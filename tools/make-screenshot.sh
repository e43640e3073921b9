#!/usr/bin/env bash
# Makes docs/window.png, the README's picture of the editor: the main window with the sample
# project open and its map imported, drawn in an X server of its own. Builds nothing: run it after
# the build (cmake --build build).
#   tools/make-screenshot.sh [BUILD_FOLDER]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
build=${1:-$root/build}
driver=$build/tools/veltrin-window-shot
out=$root/docs/window.png

fail() { echo "make-screenshot: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/install-deps installs it)"
[ -x "$driver" ] || fail "no $driver: build first (cmake --build $build)"

work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"

mkdir -p "$root/docs"
QT_QPA_PLATFORM=xcb "$driver" "$root/samples" Sample.brf Sample.bmp "$out"
echo "wrote $out"
