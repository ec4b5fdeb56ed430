#!/usr/bin/env bash
# Drives the real tutor on an X server of its own, by keyboard only, as a person would:
# a phrase test kept in the score log, the score viewer, the About dialog, the alphabet drill
# and File > Exit. Stops every process it started, also when a step fails, and then shows
# what was on the screen.
#
# Usage: e2e.sh path/to/keywright      the Linux program
#        e2e.sh path/to/keywright.exe  the Windows program, under Wine in a prefix of its own
set -uo pipefail

tutor=$1
tools=(Xvfb xdotool xclip)
[[ $tutor == *.exe ]] && tools+=(wine wineserver)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed, so the tutor cannot be driven on a real X server"
        exit 77
    fi
done

source "$(dirname "$0")/../../scripts/lib/x-session.sh"

# How each platform's tutor is started, where it keeps its log, and how its date reads with no
# regional settings of the user's: the C locale's "m/d/yy" on Linux, Wine's United States
# "M/d/yyyy" on Windows.
if [[ $tutor == *.exe ]]; then
    wine_prefix=""
    start_tutor() {
        wine_prefix=$work/wine
        export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
        # The prefix is made, and Wine's services started, before the clock of any step runs.
        wine wineboot </dev/null >/dev/null 2>&1
        wine "$tutor" >"$work/tutor.log" 2>&1 &
        tutor_pid=$!
    }
    log_path() { echo "$WINEPREFIX/drive_c/windows/ktype.txt"; }
    # Wine, with no window manager, leaves the X focus aside and activates a window on a click:
    # on its bottom left corner, where every window of the tutor shows its bare background.
    # Wine tells X nothing of which window it activated, so the click waits for Wine to have
    # done with activating a window that has just appeared, and the keys for it to take the click.
    focus() {
        local height
        height=$(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x//p')
        sleep 0.3
        xdotool mousemove --window "$1" 3 $((height - 3)) click 1 && sleep 0.2
    }
    year='[0-9]{4}'
    # Seconds from File > Exit to the end of the process: Wine takes some to end a process.
    exit_wait=15
    # Ends the Wine server of this run's prefix alone, and with it Wine's services.
    stop_tutor_platform() {
        [[ -z $wine_prefix ]] || WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
    }
else
    start_tutor() {
        "$tutor" >"$work/tutor.log" 2>&1 &
        tutor_pid=$!
    }
    log_path() { echo "$XDG_DATA_HOME/KeyWright/ktype.txt"; }
    # Gives the window the keyboard, as a window manager would on a click (there is none here).
    focus() { xdotool windowfocus --sync "$1" && sleep 0.1; }
    year='[0-9]{2}'
    exit_wait=5
    stop_tutor_platform() { :; }
fi
stop() {
    stop_process "$tutor_pid"
    tutor_pid=""
    stop_tutor_platform
    x_session_stop
}
trap stop EXIT

# The visible windows whose title is exactly $1 (xdotool's own search ignores case, and the
# main window and the message boxes differ in case only).
windows_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
    done
}

fail() {
    echo "FAILED: $*"
    echo "Windows on the screen:"
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "  '$(xdotool getwindowname "$id")' $(xdotool getwindowgeometry "$id" | tail -n +2 | tr -s ' \n' ' ')"
    done
    echo "Score log:"
    cat -A "$log" 2>/dev/null | sed 's/^/  /' || echo "  (none)"
    echo "The tutor said:"
    sed 's/^/  /' "$work/tutor.log"
    exit 1
}

# Waits up to five seconds for exactly one visible window titled $1 and prints its id.
await_window() {
    local tries found
    for ((tries = 0; tries < 100; tries++)); do
        found=$(windows_titled "$1")
        if [[ -n $found && $(wc -l <<<"$found") -eq 1 ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

await_gone() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        [[ -z $(windows_titled "$1") ]] && return 0
        sleep 0.05
    done
    return 1
}

keys() { xdotool key --delay 40 "$@"; }

# Answers the message box that should now show $1 with Enter.
answer_box() {
    local box
    box=$(await_window "KeyWright Typing Tutor") || fail "no message box for \"$1\""
    focus "$box"
    keys Return
    await_gone "KeyWright Typing Tutor" || fail "the message box \"$1\" did not close on Enter"
}

x_session_start || fail "no X server"
work=$x_session_work
start_tutor
log=$(log_path)

main=$(await_window "Keywright Typing Tutor") || fail "the main window did not appear"
echo "ok: the main window appeared captioned \"Keywright Typing Tutor\""

# The phrase test: Options > Phrases, File > Start, the phrase and the key that ends it.
focus "$main"
keys alt+o p
keys alt+f s
started=$(date +%s.%N)
xdotool type --delay 25 "Now is the time for all good men to come to the aid of the party.  Now is the time for all good men to come to the aid of the party"
xdotool key y
ended=$(date +%s.%N)
answer_box "Done."
done_dialog=$(await_window "Done") || fail "the score entry dialog did not appear"
focus "$done_dialog"
xdotool type --delay 20 "Tester"
keys Return
await_gone "Done" || fail "the score entry dialog stayed open after Enter"

[[ -f $log ]] || fail "no score log after the result was kept"
[[ $(wc -l <"$log") -eq 1 ]] || fail "the score log does not hold exactly one line"
line=$(cat "$log")
pattern=$'^[0-9]{1,2}/[0-9]{1,2}/'$year$'    Tester    ([0-9]+\\.[0-9]{2}) wpm\r$'
[[ $line =~ $pattern ]] || fail "the log line is not laid out as date, name, speed: $(cat -A "$log")"
speed=${BASH_REMATCH[1]}
# The speed is 1560 over the seconds counted: about the time the typing took, give or take the
# moments the tutor needs to take in the keys sent.
awk -v speed="$speed" -v from="$started" -v to="$ended" 'BEGIN {
    for (ticks = int(to - from) - 1; ticks <= int(to - from) + 2; ticks++)
        if (ticks > 0 && sprintf("%.2f", 1560 / ticks + 1e-9) == speed) exit 0
    exit 1
}' || fail "the speed $speed is not that of the $(awk -v a="$started" -v b="$ended" 'BEGIN{printf "%.1f", b-a}') seconds the test took"
echo "ok: the phrase test kept one line in the score log: ${line%$'\r'}"

# View > Scores and Help > About.
focus "$main"
keys alt+v s
viewer=$(await_window "Typing Scores") || fail "View > Scores opened no window captioned \"Typing Scores\""
echo "ok: View > Scores opened \"Typing Scores\""
focus "$main"
keys alt+h a
about=$(await_window "About") || fail "Help > About opened no window captioned \"About\""
echo "ok: Help > About opened \"About\""

# The alphabet drill typed through; the typing box then holds the last key alone.
focus "$main"
keys alt+o a
keys alt+f s
xdotool type --delay 15 "abcdefghijklmnopqrstuvwxyz123456789"
xdotool key 0
answer_box "Done"
focus "$main"
keys ctrl+a ctrl+c
typed=$(xclip -o -selection clipboard 2>/dev/null)
[[ $typed == "0" ]] || fail "after the drill the typing box holds \"$typed\" instead of \"0\""
echo "ok: the alphabet drill ended with the typing box holding \"0\""

# File > Exit ends the program with every window.
focus "$main"
keys alt+f x
for ((tries = 0; tries < exit_wait * 20; tries++)); do
    kill -0 "$tutor_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$tutor_pid" 2>/dev/null && fail "the tutor is still running after File > Exit"
wait "$tutor_pid"
code=$?
tutor_pid=""
[[ $code -eq 0 ]] || fail "the tutor ended with exit code $code"
[[ -z $(xdotool search --onlyvisible --name . 2>/dev/null) ]] || fail "windows are left after File > Exit"
echo "ok: File > Exit ended the tutor with exit code 0 and no window left"
echo "1 passed, 0 failed"
