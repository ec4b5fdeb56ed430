#!/usr/bin/env bash
# scripts/build-qt-windows.sh says how far its build is while it builds, against stand-ins: a
# build that has done two of its five steps and goes on is said to be at step 2 of 5, with the
# time it has taken, before it ends. (It says so every half minute; here every second.)
source "$(dirname "$0")/qt-build-stand-ins.sh"

KEYWRIGHT_PROGRESS_SECONDS=1 "$script" >"$scratch/first.out" 2>&3 &
pids+=($!)
until [[ ${event:-} == build ]]; do next_event "the build"; done
until [[ $event =~ ^"Qt for Windows ["[0-9]+" s]: building: step 2 of 5"$ ]]; do
    next_event "a word of how far the build is"
done
echo >&4 # the build ends
wait "${pids[0]}" || fail "the run failed"
pids=()
[[ $(tail -n 1 "$scratch/first.out") == "$prefix" ]] || fail "the run printed no $prefix"
echo "the build said how far it was: $event"
