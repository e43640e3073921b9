# Sourced by the scripts that draw the editor in an X server of their own: start_xvfb WORK starts
# Xvfb on a display it picks itself, sets xvfb to its process id and exports DISPLAY. The caller
# defines fail and ends the server (stop, below, ends it). Its log is WORK/xvfb.log.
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
