#!/usr/bin/env bash
# Runs the refused Windows directory's suite under Wine in a prefix of its own, with the
# prefix's Windows directory made unwritable as Windows makes it for a standard user: by the
# immutable attribute, which root too must respect (Wine run by root passes every permission).
# The attribute is taken off again however the suite ends.
#
# Usage: refused-windows-directory.sh WINE-RUN PREFIX PROGRAM
set -uo pipefail
run=$1 prefix=$2 program=$3

if ! command -v chattr >/dev/null || ((EUID != 0)); then
    echo "SKIPPED: the Windows directory can be made unwritable only by root, with chattr"
    exit 77
fi
windows=$prefix/drive_c/windows
log=$windows/ktype.txt
# The prefix is made by a first run.
"$run" "$prefix" "$program" --gtest_list_tests >/dev/null || exit 1

release() { chattr -i "$windows" "$log" 2>/dev/null || true; }
trap release EXIT
# $1: the suite's test; $2: the older log's text, or nothing for none.
run_refused() {
    release
    rm -f "$log"
    [[ -z $2 ]] || printf '%s' "$2" >"$log"
    if ! chattr +i "$windows" ${2:+"$log"}; then
        echo "SKIPPED: the file system takes no immutable attribute"
        exit 77
    fi
    "$run" "$prefix" "$program" --gtest_filter="RefusedWindowsDirectory.$1"
}
run_refused MakesTheStoreForTheFirstResult "" &&
    run_refused KeepsTheResultInTheStoreAfterTheOlderLines $'1/2/97    Bob    30.00 wpm\r\n'
code=$?
release
rm -f "$log"
exit $code
