#!/usr/bin/env bash
# Speaks the sample briefing's dialogue lines into the sound files that its dialogues name, so
# that the sample previews with real timing: short mono WAVs (11025 Hz, 16 bit) beside the
# mission's other files. Needs espeak-ng and sox.
#
#     tools/make-sample-sounds.sh [project.brf [mission-folder]]
#         (default: samples/Sample.brf and samples/missions/Sample)
#
# The voice and the conversion are fixed (no dither), so running it again gives the same bytes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
project=${1:-$top/samples/Sample.brf}
folder=${2:-$top/samples/missions/Sample}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sound name and text of each dialogue that names a sound, one TAB-separated pair a line.
python3 - "$project" >"$work/lines" <<'PY'
import csv, io, sys
text = open(sys.argv[1], encoding="cp1252", newline="").read()
rows = list(csv.reader(io.StringIO(text, newline="")))
last = int(rows[0][0])
for row in rows[1:last + 2]:
    flavor, _caption, spoken, _slot, _cut, sound = row[:6]
    if flavor == "0" and sound:
        print(sound + "\t" + " ".join(spoken.split()))
PY

while IFS=$'\t' read -r sound spoken; do
    espeak-ng -v en-gb -s 160 -w "$work/voice.wav" "$spoken"
    sox -D "$work/voice.wav" -r 11025 -c 1 -b 16 "$folder/$sound"
    echo "$folder/$sound: $(soxi -D "$folder/$sound") s"
done <"$work/lines"
