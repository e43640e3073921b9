#!/usr/bin/env bash
# Kills the editor while it has unsaved changes and checks that the next start restores them:
# the built program runs in an X server of its own from a game folder of its own, xdotool adds an
# action and types a terrain text, the recovery file appears, kill -9 ends the program, the next
# start asks to restore, Yes brings the briefing back, and Save writes it where it can be read.
#   kill_and_restore.sh PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

program=$1
title="Veltrin Briefing Editor"
typed="Ford at dawn"

own_x "$program" xwininfo xdotool
# The user's data folder and the game folder are the test's own; the recovery file is written
# within half a second of a change instead of 30 seconds.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export VELTRIN_RECOVERY_INTERVAL_MS=500
mkdir -p "$work/game"
cp "$program" "$work/game/"
editor_path="$work/game/$(basename "$program")"

echo "== first run: add an action, type a terrain text =="
"$editor_path" >"$work/editor1.log" 2>&1 &
editor=$!
until_true 600 shown_window "$title" >/dev/null || fail "no main window"
main=$(shown_window "$title")
until_true 100 has_focus "$main" || fail "the main window takes no focus"
click_client "$main" 259 16           # Add
click_client "$main" 150 295          # the terrain box on the Description tab
xdotool type --delay 20 "$typed"

# The recovery file itself, not the writer's temporary file before its rename. grep -l names the
# files that hold the edit, so no file at all is no success.
recovery_has_edit() {
  find "$XDG_DATA_HOME" -name 'briefing-*.brf' -exec grep -ls -- "$typed" {} + 2>/dev/null | grep -q .
}
until_true 600 recovery_has_edit || { cat "$work/editor1.log" >&2; fail "no recovery file with the edit"; }
echo "recovery file: $(cd "$XDG_DATA_HOME" && find . -name '*.brf')"
kill -9 "$editor"
wait "$editor" 2>/dev/null || true
editor=""
echo "killed with kill -9"

echo "== second run: restore, then save =="
"$editor_path" >"$work/editor2.log" 2>&1 &
editor=$!
# The question comes with the program's title, in a window smaller than the main one.
question() {
  local id w
  for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
    w=$(xwininfo -id "$id" | awk '/^ *Width:/ {print $2}')
    [ "$w" -ne 586 ] && { echo "$id"; return 0; }
  done
  return 1
}
until_true 600 question >/dev/null || { cat "$work/editor2.log" >&2; fail "no question about restoring"; }
box=$(question)
xdotool windowfocus --sync "$box" key Return   # Yes, the default
until_true 100 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the question stayed"

# The title carries the mark of unsaved changes now.
until_true 100 shown_window "$title\\*" >/dev/null || fail "the restored briefing is not marked as changed"
main=$(shown_window "$title\\*")
xdotool windowfocus --sync "$main" key ctrl+s
until_true 100 shown_window "Save Briefing" >/dev/null || fail "no chooser for Save"
chooser=$(shown_window "Save Briefing")
xdotool windowfocus --sync "$chooser" type --delay 20 "restored.brf"
xdotool key Return
until_true 100 test -s "$work/game/restored.brf" || fail "the restored briefing was not saved"
echo "restored briefing, saved:"
tr -d '\r' <"$work/game/restored.brf"
head -n1 "$work/game/restored.brf" | grep -q "^1" || fail "not two actions"
grep -q "^\"$typed\"" "$work/game/restored.brf" || fail "the typed terrain text is missing"
echo "PASS: the briefing came back after kill -9"
