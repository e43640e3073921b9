#!/usr/bin/env bash
# Two editors in one game folder, one of them killed: editor A edits a new briefing; editor B
# starts while A runs, opening a project of its own given on its command line (beside an option
# of the toolkit), offers nothing of A's live work and edits its project too; A is killed with
# kill -9; the next start offers A's work alone (B's live file is not offered), Yes restores it,
# and B's project file and B's recovery file are untouched.
#   two_editors.sh PROGRAM SAMPLE_PROJECT
set -euo pipefail
# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

program=$1
sample=$2
title="Veltrin Briefing Editor"
typedA="Ford at dawn"
typedB="Pass at dusk"

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xwininfo xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done
[ -x "$program" ] || fail "no program at $program"

work=$(mktemp -d)
xvfb="" a="" b="" c=""
cleanup() {
  stop "$a"; stop "$b"; stop "$c"
  stop "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"
export QT_QPA_PLATFORM=xcb
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export VELTRIN_RECOVERY_INTERVAL_MS=500
mkdir -p "$work/game" "$work/elsewhere"
cp "$program" "$work/game/"
editor="$work/game/$(basename "$program")"
cp "$sample" "$work/elsewhere/Own.brf"
cp "$sample" "$work/own-before.brf"

width_of() { xwininfo -id "$1" | awk '/^ *Width:/ {print $2}'; }
# A message box: a window of the program's title narrower than the main window.
question() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
    [ "$(width_of "$id")" -ne 586 ] && { echo "$id"; return 0; }
  done
  return 1
}
main_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(width_of "$id")" -eq 586 ] && { echo "$id"; return 0; }
  done
  return 1
}
# Adds an action and types in the terrain box of the main window.
edit_in() {
  until_true 100 has_focus "$1" || fail "the window $1 takes no focus"
  click_client "$1" 259 16     # Add
  click_client "$1" 150 295    # the terrain box on the Description tab
  xdotool type --delay 20 "$2"
}
# The recovery file that holds the text, by name; none is no success.
listing() { (cd "$XDG_DATA_HOME"/*/recovery && ls | tr '\n' ' '); echo; }
recovery_with() {
  find "$XDG_DATA_HOME" -name 'briefing-*.brf' -exec grep -ls -- "$1" {} + 2>/dev/null | grep .
}

echo "== editor A: a new briefing, edited =="
"$editor" >"$work/a.log" 2>&1 &
a=$!
until_true 600 main_window "$title" >/dev/null || fail "no main window of A"
edit_in "$(main_window "$title")" "$typedA"
until_true 600 recovery_with "$typedA" >/dev/null || { cat "$work/a.log" >&2; fail "no recovery file of A"; }
fileA=$(recovery_with "$typedA")
echo "A's recovery file: ${fileA#"$XDG_DATA_HOME"/}"

echo "== editor B: started while A runs, with a project of its own =="
# The toolkit's own options go to Qt beside the project.
"$editor" -style Fusion "$work/elsewhere/Own.brf" >"$work/b.log" 2>&1 &
b=$!
until_true 600 main_window "Own\\.brf - $title" >/dev/null || { cat "$work/b.log" >&2; fail "B did not open its project"; }
mainB=$(main_window "Own\\.brf - $title")
echo "B's title: $(xdotool getwindowname "$mainB")"
sleep 1   # a question about A's work would have come with B's window
question >/dev/null && fail "B offered A's live work"
edit_in "$mainB" "$typedB"
until_true 100 main_window "Own\\.brf\\* - $title" >/dev/null || fail "B's edit is not marked"
until_true 600 recovery_with "$typedB" >/dev/null || fail "no recovery file of B"
fileB=$(recovery_with "$typedB")
echo "B's recovery file: ${fileB#"$XDG_DATA_HOME"/}"
[ "$fileA" != "$fileB" ] || fail "A and B share one recovery file"
grep -q -- "$typedA" "$fileA" || fail "B changed A's recovery file"

kill -9 "$a"
wait "$a" 2>/dev/null || true
a=""
echo "== A killed with kill -9 =="
echo "recovery folder: $(listing)"

echo "== the next start: A's work is offered, B's is not =="
"$editor" >"$work/c.log" 2>&1 &
c=$!
until_true 600 question >/dev/null || { cat "$work/c.log" >&2; fail "no question about restoring"; }
box=$(question)
xdotool windowfocus --sync "$box" key Return   # Yes, the default
until_true 100 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the question stayed"
sleep 1
question >/dev/null && fail "a second question: B's live work was offered"
until_true 100 main_window "$title\\*" >/dev/null || fail "the restored briefing is not marked as changed"
mainC=$(main_window "$title\\*")
xdotool windowfocus --sync "$mainC" key ctrl+s
until_true 100 shown_window "Save Briefing" >/dev/null || fail "no chooser for Save"
xdotool windowfocus --sync "$(shown_window "Save Briefing")" type --delay 20 "restored.brf"
xdotool key Return
until_true 100 test -s "$work/game/restored.brf" || fail "the restored briefing was not saved"
echo "A's work, restored and saved:"
tr -d '\r' <"$work/game/restored.brf"
grep -q "^\"$typedA\"" "$work/game/restored.brf" || fail "A's terrain text is missing"
[ ! -e "$fileA" ] || fail "A's recovery file stayed after the restore"
echo "recovery folder: $(listing)"

echo "== B's own files =="
cmp "$work/own-before.brf" "$work/elsewhere/Own.brf" || fail "B's project file changed"
echo "Own.brf: unchanged ($(wc -c <"$work/elsewhere/Own.brf") bytes, as before)"
grep -q -- "$typedB" "$fileB" || fail "B's recovery file lost B's work"
echo "B's recovery file: still there, with B's edit \"$typedB\""
kill -0 "$b" || fail "B is not running any more"
echo "PASS: A's work came back after kill -9; B's project and B's live work untouched"
