#!/usr/bin/env bash
# wine_run_test.sh PROGRAM EMULATOR...: the emulator of the Windows suites runs a program that
# fails without a word exactly once and passes its failure on, so that no start-up crash of
# ours hides behind a second start.
set -uo pipefail
program=$1
shift
starts=$(mktemp)
trap 'rm -f "$starts"' EXIT

"$@" "$program" "Z:$starts"
code=$?
count=$(wc -l <"$starts")
if ((code != 3 || count != 1)); then
    echo "FAILED: the program ended with $code (it exits with 3) and was started $count times"
    exit 1
fi
echo "the program was started once and its failure passed on"
