#!/usr/bin/env bash
# Runs the start-up benchmark on an X server of its own: the tutor beside a bare Qt window and
# beside bare Qt building the same controls.
# Run after scripts/build.sh. Usage: scripts/bench-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&"$display_fd"
export DISPLAY=:$display DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM
build/default/bench/startup_bench build/default/main/keywright build/default/bench/bare_window \
    build/default/bench/bare_controls "${1:-7}"
