#!/usr/bin/env bash
# Renders docs/screenshot.png: the real tutor's main window in the middle of an alphabet drill,
# on an X server of its own. Run after scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh imagemagick
source scripts/lib/x-session.sh
tutor=build/default/main/keywright
run_at_exit x_session_stop
x_session_start
"$tutor" >/dev/null 2>&1 &
tutor_pid=$!

main_window() {
    local ids
    ids=$(xdotool search --onlyvisible --name "^Keywright Typing Tutor$" 2>/dev/null) && echo "${ids%%$'\n'*}"
}
window=$(wait_until --while-running "$tutor_pid" main_window) || { echo "the tutor showed no main window"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.2
xdotool key --delay 40 alt+o a alt+f s
xdotool type --delay 30 "abcdefg"
sleep 0.3
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
