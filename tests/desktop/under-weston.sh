#!/usr/bin/env bash
# Runs a test program on Wayland: weston nested in an X server of its own, the program on Qt's
# Wayland platform with its protocol logged. With --expect PATTERN first, the run also fails
# unless the program sent a request matching PATTERN (an extended regular expression). Exits 77
# (skipped) where no X server, weston or Qt's Wayland platform can be had.
#
#   under-weston.sh [--expect PATTERN] PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
expect=""
if [[ ${1:-} == --expect ]]; then
    expect=$2
    shift 2
fi
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
command -v weston >/dev/null || { echo "SKIPPED: weston is not installed"; exit 77; }
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    { echo "SKIPPED: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

run_at_exit x_session_stop
x_session_start
x_session_start_wayland weston wayland-tests || exit 1

protocol=$x_session_work/protocol.log
status=0
WAYLAND_DEBUG=1 "$@" 2>"$protocol" || status=$?
grep -v '^\[' "$protocol" || true # what the program said beside the protocol
if [[ -n $expect ]] && ! grep -Eq -- "$expect" "$protocol"; then
    echo "FAILED: the program sent no request matching $expect"
    exit 1
fi
exit "$status"
