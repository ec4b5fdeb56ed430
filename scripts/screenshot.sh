#!/usr/bin/env bash
# Renders docs/screenshot.png: the real tutor's main window in the middle of an alphabet drill,
# on an X server of its own. Run after scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh imagemagick
tutor=build/default/main/keywright
work=$(mktemp -d)
xvfb_pid="" tutor_pid=""
cleanup() {
    [[ -n $tutor_pid ]] && kill "$tutor_pid" 2>/dev/null && wait "$tutor_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&"$display_fd"
export DISPLAY=:$display DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work
"$tutor" >/dev/null 2>&1 &
tutor_pid=$!

for ((tries = 0; tries < 100; tries++)); do
    window=$(xdotool search --onlyvisible --name "^Keywright Typing Tutor$" 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    sleep 0.05
done
xdotool windowfocus --sync "$window"
sleep 0.2
xdotool key --delay 40 alt+o a alt+f s
xdotool type --delay 30 "abcdefg"
sleep 0.3
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
