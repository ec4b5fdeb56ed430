#!/usr/bin/env bash
# Runs a test program on the X11 platform, on an X server of its own with a fresh, empty
# clipboard. Exits 77 (skipped) where no X server can be had.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
trap x_session_stop EXIT
x_session_start
QT_QPA_PLATFORM=xcb "$@"
