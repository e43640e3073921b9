#!/usr/bin/env bash
# Starts the built editor in an X server of its own and checks that its main window appears with
# its title and client size, then keeps a screenshot. Fails when the window does not appear.
#   start_in_x.sh PROGRAM SHOT_FOLDER
set -euo pipefail
# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

program=$1
shots=$2
title="Veltrin Briefing Editor"
client_width=586
client_height=454

own_x "$program" xwininfo xwd
mkdir -p "$shots"

"$program" >"$work/editor.log" 2>&1 &
editor=$!

# Generous: a cold start on a slow machine may take a while.
info=""
for _ in $(seq 240); do
  if ! kill -0 "$editor" 2>/dev/null; then
    cat "$work/editor.log" >&2
    fail "the program ended before its window appeared"
  fi
  if info=$(xwininfo -name "$title" 2>/dev/null) && grep -q "Map State: IsViewable" <<<"$info"; then
    break
  fi
  info=""
  sleep 0.25
done
[ -n "$info" ] || { cat "$work/editor.log" >&2; fail "no window titled \"$title\" within 60 s"; }

width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
id=$(awk '/Window id:/ {print $4}' <<<"$info")
echo "window $id: ${width}x${height}"

# The menu bar lies inside the X window, above the client area of 586 x 454.
[ "$width" -eq "$client_width" ] || fail "window is $width pixels wide, not $client_width"
menu=$((height - client_height))
[ "$menu" -ge 10 ] && [ "$menu" -le 60 ] ||
  fail "window is $height pixels high: no client area of $client_height under a menu bar"

sleep 1  # let the first paint reach the screen
xwd -silent -id "$id" -out "$shots/main-window.xwd"
[ -s "$shots/main-window.xwd" ] || fail "no screenshot"
if command -v xwdtopnm >/dev/null && command -v pnmtopng >/dev/null; then
  xwdtopnm "$shots/main-window.xwd" 2>/dev/null | pnmtopng >"$shots/main-window.png" 2>/dev/null
fi
echo "screenshot in $shots"

# A sanitizer build reports on its standard error and, with abort_on_error, ends the program: a
# report while the window was painted must fail the test as one before it does.
kill -0 "$editor" 2>/dev/null || { cat "$work/editor.log" >&2; fail "the program ended after its window appeared"; }
if grep -E -q "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/editor.log"; then
  cat "$work/editor.log" >&2
  fail "sanitizer report"
fi
echo "PASS: \"$title\" appeared with a client area of ${client_width}x${client_height}"
