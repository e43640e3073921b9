#!/usr/bin/env bash
# Runs the window's voice tests in a real X server of its own: Make Scratch Voices on the sample
# without its recordings, its progress and Cancel, then the preview playing the new voices.
#   voices_in_x.sh TEST_PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/install-deps installs it)"

work=$(mktemp -d)
xvfb=""
cleanup() {
  stop "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"
QT_QPA_PLATFORM=xcb "$program" --gtest_filter='VoiceCommands.*'
