#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest: wine-run.sh PREFIX PROGRAM [ARGUMENT...].
# A crash fails (exit 5), and the program's output has LF line ends as a Linux tool expects.
set -uo pipefail

export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# Without its crash debugger, Wine ends a crashed program with exit 5; with it, mostly with 0.
export WINEDLLOVERRIDES=winedbg.exe=d

source "$(dirname "$0")/../scripts/lib/wine.sh"

# Wine's background services keep the output of whoever starts them open, and ctest would wait
# for it to close: start them first, away from that output (and from the lock below, which they
# would hold as long as they live). They leave 15 s after their last use.
start_services() {
    wineserver -p15 </dev/null >/dev/null 2>&1 9>&-
    wine wineboot </dev/null >/dev/null 2>&1 9>&-
}
if [[ -e $WINEPREFIX/system.reg ]]; then
    start_services
else
    # The first of several parallel runs makes the prefix; the others wait for it.
    mkdir -p "$(dirname "$WINEPREFIX")"
    { flock 9 && start_services; } 9>"$WINEPREFIX.lock"
fi

wine "$@" | tr -d '\r'
exit "${PIPESTATUS[0]}"
