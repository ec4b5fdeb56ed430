#!/usr/bin/env bash
# Runs a test program on the X11 platform, on an X server of its own with a fresh, empty
# clipboard; with --openbox first, under openbox with its default settings, as on a person's
# desktop; with --xft-dpi N first, with the desktop's Xft.dpi setting at N dots per inch (120
# is a scale of 1.25). Exits 77 (skipped) where no X server or window manager can be had.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
window_manager=false
xft_dpi=""
if [[ ${1:-} == --xft-dpi ]]; then
    xft_dpi=$2
    shift 2
    command -v xrdb >/dev/null || { echo "SKIPPED: xrdb is not installed"; exit 77; }
fi
if [[ ${1:-} == --openbox ]]; then
    window_manager=true
    shift
    command -v openbox >/dev/null || { echo "SKIPPED: openbox is not installed"; exit 77; }
    for tool in xprop xdotool; do
        command -v $tool >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
    done
fi
run_at_exit x_session_stop
x_session_start
[[ -z $xft_dpi ]] || echo "Xft.dpi: $xft_dpi" | xrdb -merge
if $window_manager; then
    x_session_start_window_manager
fi
QT_QPA_PLATFORM=xcb "$@"
