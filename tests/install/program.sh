#!/usr/bin/env bash
# The install step's program component: the executable at the top of the prefix (a game folder)
# and the preview's sound module in its folder beside it, nothing else; the executable itself does
# not link the sound libraries.
# Usage: program.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
prefix="$work/Game Folder"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" --component program >/dev/null

got=$(cd "$prefix" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
want="./veltrin-briefing-editor ./veltrin-briefing-editor-modules ./veltrin-briefing-editor-modules/libveltrin_sound.so "
[ "$got" = "$want" ] || fail "the prefix holds: $got"
[ -x "$prefix/veltrin-briefing-editor" ] || fail "the executable is not executable"

if ldd "$prefix/veltrin-briefing-editor" | grep -q Multimedia; then
  fail "the executable links Qt Multimedia: $(ldd "$prefix/veltrin-briefing-editor" | grep Multimedia)"
fi
ldd "$prefix/veltrin-briefing-editor-modules/libveltrin_sound.so" | grep -q libQt6Multimedia \
  || fail "the sound module does not link Qt Multimedia"
# The module resolves every symbol it needs when loaded.
if ldd -r "$prefix/veltrin-briefing-editor-modules/libveltrin_sound.so" 2>&1 | grep -q "undefined symbol"; then
  fail "the sound module has undefined symbols"
fi
echo "executable and sound module installed; the executable does not link Qt Multimedia"
