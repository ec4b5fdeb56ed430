#!/usr/bin/env bash
# Runs the suite of regional settings changes under Wine, on the X server that under-xvfb.sh
# gives it, in a Wine prefix of its own: Wine's desktop, through which a broadcast reaches the
# windows, belongs to the X server that the prefix's services started on, so they are started
# for this server and ended after it.
#
# Usage: under-xvfb.sh settings-change-windows.sh WINE-RUN PREFIX PROGRAM
set -uo pipefail
run=$1 prefix=$2 program=$3
end_services() { WINEPREFIX=$prefix WINEDEBUG=-all wineserver -k 2>/dev/null || true; }
end_services
"$run" "$prefix" "$program"
code=$?
end_services
exit $code
