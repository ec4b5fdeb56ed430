#!/usr/bin/env bash
# wine_run_output_test.sh PROGRAM EMULATOR...: the emulator of the Windows suites ends its output
# when the program ends, although a process the program started lives on (Wine's desktop process,
# started by the first program that shows a window, lives some 30 s more): ctest waits for the
# output to end, and would count that life as the test's.
set -uo pipefail
program=$1
shift
source "$(dirname "$0")/../../scripts/lib/x-session.sh" # the patience of every test
scratch=$(mktemp -d)
release() { "$@" "$program" --release >/dev/null 2>&1; }
trap 'release "$@"; rm -rf "$scratch"' EXIT

# The output goes through a pipe, as ctest reads it; the pipe's reader ends with its end.
"$@" "$program" | cat >"$scratch/output" &
reader=$!
if ! timeout "$patience" tail --pid="$reader" -f /dev/null; then
    echo "FAILED: the output did not end when the program ended, only with the child it started"
    exit 1
fi
wait "$reader" || { echo "FAILED: the program failed: $(cat "$scratch/output")"; exit 1; }
echo "the output ended with the program: $(cat "$scratch/output")"
