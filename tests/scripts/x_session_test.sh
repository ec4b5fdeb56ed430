#!/usr/bin/env bash
# The X server of a test's desktop takes the next client after its last one has left: it does
# not start over (which drops what the clients left on the root window, and refuses whoever
# connects meanwhile: the window manager or the tutor, just after the session checked the
# server with a client of its own). Exits 77 (skipped) where Xvfb or xprop is missing.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
for tool in Xvfb xprop; do
    command -v $tool >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
run_at_exit x_session_stop
x_session_start
xprop -root -f KEYWRIGHT_MARK 8s -set KEYWRIGHT_MARK left
# The property's setter has gone, and was the server's last client.
if ! xprop -root KEYWRIGHT_MARK | grep -q '"left"'; then
    echo "FAILED: the server started over once its last client left"
    exit 1
fi
echo "the server kept what its last client left"
