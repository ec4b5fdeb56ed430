#!/usr/bin/env bash
# The desktop of an end-to-end test ends with the test, however the test ends: run to its end,
# stopped by a TERM, or left running by a ctest that a TERM ended (ctest 3.25 ends without a
# word to the test it runs). Each case runs a test of the bare desktop through ctest, with a mark
# in the environment that every process of the run inherits, and looks for live processes that
# carry the mark once the test has ended. Skipped (77) where the bare desktop's test is.
#
# Usage: desktop_ends_test.sh CTEST TESTS_BUILD_FOLDER TUTOR
#   TESTS_BUILD_FOLDER is where ctest finds the tests folder's tests: a ctest run there keeps
#   its logs apart from those of the run this test is part of.
set -uo pipefail
ctest=$1 tests=$2 tutor=$3
source "$(dirname "$0")/../../scripts/lib/x-session.sh"

mark=""
ctest_pid=""
log=$(mktemp)
# The live processes that carry the mark.
marked() {
    local environ pid
    for environ in $(grep -lzx "KEYWRIGHT_TEST_RUN=$mark" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/} pid=${pid%/environ}
        process_ended "$pid" || echo "$pid"
    done
}
# Ends the processes that carry the mark, by their ids.
end_marked() {
    local left
    left=$(marked)
    [[ -z $left ]] || kill $left 2>/dev/null
}
nothing_marked() { [[ -z $(marked) ]]; }
# Whether the tutor of the run has started: the test is in its scenario.
tutor_running() {
    local pid
    for pid in $(marked); do
        [[ $(readlink "/proc/$pid/exe") == "$(readlink -f "$tutor")" ]] && return 0
    done
    return 1
}
# Ends what a run left, by the ids found.
stop() {
    stop_process "$ctest_pid"
    [[ -z $mark ]] || end_marked
    rm -f "$log"
}
run_at_exit stop

# Runs the test $1 through ctest in the background, under a new mark.
start_run() {
    mark=$$-$RANDOM$RANDOM
    KEYWRIGHT_TEST_RUN=$mark "$ctest" --test-dir "$tests" -R "^EndToEnd\.bare\.$1\$" >"$log" 2>&1 &
    ctest_pid=$!
}
# The test's own process: the shell that runs the scenario.
test_process() {
    local pid
    for pid in $(marked); do
        [[ $(tr '\0' ' ' <"/proc/$pid/cmdline") == *"e2e.sh $tutor bare $1"* ]] && echo "$pid" && return 0
    done
    return 1
}
# Passes where nothing of the run is left once its test has ended, else names what is left.
expect_nothing_left() {
    if ! wait_until nothing_marked; then
        echo "FAILED: $1 left these running:"
        ps -o pid,ppid,stat,args -p "$(marked | paste -sd,)" | sed 's/^/  /'
        failed=true
        end_marked
        wait_until nothing_marked
    else
        echo "ok: $1 left nothing running"
    fi
}
failed=false

start_run MainWindow
wait "$ctest_pid"
ctest_pid=""
if grep -q "Skipped\|Not Run" "$log"; then
    echo "SKIPPED: the bare desktop's test was skipped: $(grep -m1 'SKIPPED' "$log")"
    exit 77
fi
grep -q "100% tests passed" "$log" || { cat "$log"; echo "FAILED: the bare desktop's test failed"; exit 1; }
expect_nothing_left "a test run to its end"

# Runs the phrase test and, once its tutor runs, sends a TERM to the process that $1 names:
# the test's own (the_test) or its ctest's (the_ctest); nothing is left once it has ended.
stopped_during_the_scenario() {
    start_run PhraseTest
    wait_until tutor_running || { cat "$log"; echo "FAILED: the tutor did not start"; exit 1; }
    kill -TERM "$($1)"
    wait "$ctest_pid"
    ctest_pid=""
    expect_nothing_left "$2"
}
the_test() { test_process PhraseTest; }
the_ctest() { echo "$ctest_pid"; }
stopped_during_the_scenario the_test "a test stopped by a TERM"
# ctest ends, and the test, told so, ends too.
stopped_during_the_scenario the_ctest "a ctest ended by a TERM during a test"

! $failed
