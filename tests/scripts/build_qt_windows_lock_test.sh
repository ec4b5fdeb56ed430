#!/usr/bin/env bash
# Two runs of scripts/build-qt-windows.sh at once, against stand-ins of apt, dpkg, the compiler
# and CMake in an empty cache: the second run says that it waits, the first builds, and the
# second then reuses the first one's Qt, which was built once.
source "$(dirname "$0")/qt-build-stand-ins.sh"

"$script" >"$scratch/first.out" 2>"$scratch/first.err" &
pids+=($!)
next_event "the first run's build"
[[ $event == build ]] || fail "the first run did not build"

# The second run speaks on the events pipe: the first it says must be that it waits.
"$script" >"$scratch/second.out" 2>&3 &
pids+=($!)
next_event "the second run's first message"
[[ $event == *"waiting for another run"* ]] ||
    fail "the second run did not wait for the first one's build; it said: $event"

echo >&4 # the first run's build ends
wait "${pids[0]}" || fail "the first run failed"
wait "${pids[1]}" || fail "the second run failed"
pids=()
while read -r -t 0 -u 3; do next_event "the rest of the events"; done
for run in first second; do
    [[ $(tail -n 1 "$scratch/$run.out") == "$prefix" ]] || fail "the $run run printed no $prefix"
done
[[ -f $prefix/.complete ]] || fail "the Qt was not completed"
(($(printf '%s\n' "${events[@]}" | grep -c '^build$') == 1)) || fail "the Qt was built twice"
printf '%s\n' "${events[@]}" | grep -q "reusing $prefix" || fail "the second run did not reuse the Qt"
echo "the second run waited for the first one's build and reused its Qt"
