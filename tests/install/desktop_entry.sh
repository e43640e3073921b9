#!/usr/bin/env bash
# The install step's desktop component: a menu entry that starts the executable in the install
# prefix with the file it is given, the project files' type, and the program's and the type's
# icons in every freedesktop size, in the user's data folder only.
# Usage: desktop_entry.sh CMAKE BUILD_DIR WORK_DIR
set -euo pipefail
cmake=$1 build=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
prefix="$work/Game Folder" data="$work/data"

XDG_DATA_HOME="$data" "$cmake" --install "$build" --prefix "$prefix" --component desktop >/dev/null

entry="$data/applications/veltrin-briefing-editor.desktop"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$entry" ] || fail "no desktop entry at $entry"
# The file a file manager opens with the editor comes as its one argument.
grep -qx "Exec=\"$prefix/veltrin-briefing-editor\" %f" "$entry" || fail "Exec line: $(grep ^Exec "$entry")"
grep -qx "MimeType=application/x-veltrin-briefing;" "$entry" || fail "MimeType line"
grep -qx "Icon=veltrin-briefing-editor" "$entry" || fail "Icon line"
grep -qx "Type=Application" "$entry" || fail "Type line"
grep -qx "Name=Veltrin Briefing Editor" "$entry" || fail "Name line: $(grep ^Name= "$entry")"
[ ! -e "$prefix" ] || [ -z "$(ls -A "$prefix")" ] || fail "the desktop component put files into the prefix"

for size in 16 22 24 32 48 64 128 256; do
  png="$data/icons/hicolor/${size}x${size}/apps/veltrin-briefing-editor.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height stand big-endian at bytes 16 to 23.
  read -r -a dims < <(od -An -tu1 -j16 -N8 "$png")
  width=$(( (dims[0] << 24) | (dims[1] << 16) | (dims[2] << 8) | dims[3] ))
  height=$(( (dims[4] << 24) | (dims[5] << 16) | (dims[6] << 8) | dims[7] ))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "${size}x${size} icon is ${width}x${height}"
done
# The project files' type: *.brf, with its icon in every size.
types="$data/mime/packages/veltrin-briefing-editor.xml"
[ -f "$types" ] || fail "no type file at $types"
if command -v xmllint >/dev/null; then xmllint --noout "$types" || fail "the type file is no well-formed XML"; fi
grep -q '<mime-type type="application/x-veltrin-briefing">' "$types" || fail "the type"
grep -q '<glob pattern="\*.brf"/>' "$types" || fail "the pattern"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$data/icons/hicolor/${size}x${size}/mimetypes/application-x-veltrin-briefing.png" ] || fail "no ${size}x${size} type icon"
done
# Where the database tool is there, the desktop knows the type after the install.
if command -v update-mime-database >/dev/null; then
  grep -qx "application/x-veltrin-briefing:\*.brf" "$data/mime/globs" || fail "the type is not in the database: $(cat "$data/mime/globs" 2>&1)"
fi
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
# The install's manifest names every file the component put down, so that removing the files it
# lists takes the entry, the type and the icons away again. The type database itself is shared
# with every other program's types and stays.
manifest="$build/install_manifest_desktop.txt"
[ -f "$manifest" ] || fail "no manifest at $manifest"
while IFS= read -r -d '' file; do
  grep -qxF "$file" "$manifest" || fail "the manifest does not list $file"
done < <(find "$data/applications" "$data/icons" "$data/mime/packages" -type f -print0)
while IFS= read -r file; do
  [ -f "$file" ] || fail "the manifest lists $file, which was not installed"
done < "$manifest"

# A prefix with the characters that the entry's command line quotes or takes for field codes: a
# launcher that reads the entry by the desktop entry rules gets back the prefix exactly.
odd_prefix="$work/100% \$HOME \"Folder\" back\\slash \`tick\`"
odd_data="$work/odd-data"
XDG_DATA_HOME="$odd_data" "$cmake" --install "$build" --prefix "$odd_prefix" --component desktop >/dev/null
odd_entry="$odd_data/applications/veltrin-briefing-editor.desktop"
# The string rule turns each \\ into \; the command line's quoting then takes the \ off \" \` \$ \\;
# %% is a literal %.
expected="Exec=\"$work/100%% \\\\\$HOME \\\\\"Folder\\\\\" back\\\\\\\\slash \\\\\`tick\\\\\`/veltrin-briefing-editor\" %f"
grep -qxF "$expected" "$odd_entry" || fail "Exec line for an odd prefix: $(grep ^Exec "$odd_entry"), not $expected"

# A prefix given relative to the current folder is the folder it names there, as for the program.
relative_data="$work/relative-data"
(cd "$work" && XDG_DATA_HOME="$relative_data" "$cmake" --install "$build" --prefix "Game Folder" --component desktop >/dev/null)
relative_entry="$relative_data/applications/veltrin-briefing-editor.desktop"
grep -qxF "Exec=\"$work/Game Folder/veltrin-briefing-editor\" %f" "$relative_entry" ||
  fail "Exec line for a relative prefix: $(grep ^Exec "$relative_entry")"
echo "desktop entry and icons installed"
