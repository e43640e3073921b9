#!/usr/bin/env bash
# The installed executable does not link the sound libraries: only its sound module does, and the
# module resolves every symbol it needs. (Test_commandline's Install case checks what is installed.)
# Usage: program.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
prefix="$work/Game Folder"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" --component program >/dev/null
module="$prefix/veltrin-briefing-editor-modules/libveltrin_sound.so"
[ -f "$module" ] || fail "no sound module at $module"
# Each listing is read whole before it is searched: grep -q in a pipe would end ldd early, and
# under pipefail its broken pipe would read as a failure.
executable_libraries=$(ldd "$prefix/veltrin-briefing-editor")
module_libraries=$(ldd -r "$module" 2>&1)
if grep Multimedia <<<"$executable_libraries"; then fail "the executable links Qt Multimedia"; fi
grep -q libQt6Multimedia <<<"$module_libraries" || fail "the sound module does not link Qt Multimedia"
if grep "undefined symbol" <<<"$module_libraries"; then fail "the sound module has undefined symbols"; fi
echo "the executable does not link Qt Multimedia; its sound module does"
