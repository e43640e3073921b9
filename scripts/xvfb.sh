# Sourced by the scripts that draw the editor in an X server of their own: start_xvfb WORK starts
# Xvfb on a display it picks itself, sets xvfb to its process id and exports DISPLAY. The caller
# ends the server (stop, below, ends it). Its log is WORK/xvfb.log. A caller may define its own
# fail before or after sourcing this; the one here prints "FAIL: " and the reason.
declare -F fail >/dev/null || fail() { echo "FAIL: $*" >&2; exit 1; }

start_xvfb() {
  local work=$1
  # Xvfb writes the number of the display it took to the descriptor given.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# For a test that runs the built editor in an X server of its own: own_x PROGRAM TOOL... checks
# that Xvfb and the tools named are there and that PROGRAM runs, makes the work folder $work,
# starts the server, and sets the editor's windowing to the real one (whatever the tests around
# use). At the end of the script the editor (its process id in $editor) and the server are ended
# and the work folder removed.
own_x() {
  local program=$1 tool
  shift
  for tool in Xvfb "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
  done
  [ -x "$program" ] || fail "no program at $program"
  work=$(mktemp -d)
  xvfb=""
  editor=""
  trap end_own_x EXIT
  start_xvfb "$work"
  export QT_QPA_PLATFORM=xcb
}
end_own_x() {
  stop "$editor"
  stop "$xvfb"
  rm -rf "$work"
}

# Ends a process that this script started: politely first, then for sure. Polls instead of
# waiting, so that nothing here can hang on a process that is already gone.
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}

# Driving the editor's windows with xdotool, for the smoke tests.

# Polls for up to $1 tenths of a second until the command after it succeeds.
until_true() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The id of a shown window whose whole name matches the pattern (an extended regular expression).
shown_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    echo "$id"
    return 0
  done
  return 1
}

# Clicks at a place of the main window's client area (below its menu bar).
click_client() {
  local id=$1 x=$2 y=$3 height menu
  height=$(xwininfo -id "$id" | awk '/^ *Height:/ {print $2}')
  menu=$((height - 454))
  xdotool mousemove --window "$id" "$x" $((y + menu)) click 1
}

has_focus() { xdotool windowfocus "$1" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
