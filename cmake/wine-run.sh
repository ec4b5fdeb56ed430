#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest: wine-run.sh PREFIX PROGRAM [ARGUMENT...].
# A crash fails (exit 5), and the program's output has LF line ends as a Linux tool expects; it
# is passed on when the program has ended.
set -uo pipefail

export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# Without its crash debugger, Wine ends a crashed program with exit 5; with it, mostly with 0.
export WINEDLLOVERRIDES=winedbg.exe=d

source "$(dirname "$0")/../scripts/lib/wine.sh"

# Wine names the prefix's files in the charset of the caller's locale: with none (a bare
# system's), it could make no file named outside ASCII. A locale that a test sets stays.
if [[ -z ${LC_ALL:-} && $(locale charmap 2>/dev/null) != UTF-8 ]]; then
    export LC_ALL=C.UTF-8
fi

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

# The program's output is kept in a file and passed on once the program has ended: a process
# that it starts and that outlives it would otherwise hold ctest's output open, and ctest would
# count the time until that process leaves as the test's. Wine starts its desktop process
# (explorer.exe) from the first program that shows a window, and that lives some 30 s more.
output=$(mktemp) errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
wine "$@" </dev/null >"$output" 2>"$errors"
code=$?
tr -d '\r' <"$output"
tr -d '\r' <"$errors" >&2
exit "$code"
