#!/usr/bin/env bash
# Runs a test program on the X11 platform, on an X server of its own with a fresh, empty
# clipboard; with --openbox first, under openbox with its default settings, as on a person's
# desktop. Exits 77 (skipped) where no X server or window manager can be had.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
window_manager=false
if [[ ${1:-} == --openbox ]]; then
    window_manager=true
    shift
    command -v openbox >/dev/null || { echo "SKIPPED: openbox is not installed"; exit 77; }
    command -v xprop >/dev/null || { echo "SKIPPED: xprop is not installed"; exit 77; }
fi
trap x_session_stop EXIT
x_session_start
if $window_manager; then
    x_session_start_window_manager
fi
QT_QPA_PLATFORM=xcb "$@"
