#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest: wine-run.sh PREFIX PROGRAM [ARGUMENT...].
# A crash fails (exit 5), and the program's output has LF line ends as a Linux tool expects.
set -uo pipefail

export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# Without its crash debugger, Wine ends a crashed program with exit 5; with it, mostly with 0.
export WINEDLLOVERRIDES=winedbg.exe=d

# Debian's Wine has no preloader: its loader is linked at 0x7d000000, and the kernel puts the
# loader's heap at a random place in the gigabyte above it. In one start of some 4,000 the heap
# covers 0x7ffe0000, where Wine must map the data it shares with each program, and Wine ends
# the program before it runs (exit 1; "failed to map the shared user data: c0000018", shown
# only with WINEDEBUG=err+virtual). Without address randomisation the heap lies right after
# the loader: Wine, and what it starts, run so.
wine() { setarch -R wine "$@"; }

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
