#!/usr/bin/env bash
# Drives the real tutor by keyboard with the Orca screen reader running, on an X server, a
# session bus and an accessibility bus of its own, and checks in Orca's debug log what it says
# (its "SPEECH OUTPUT:" lines): the main window, the lesson's text as it is chosen and started,
# the typing box as File > Start moves the focus there, each new hint of an alphabet drill while
# the focus stays in the typing box, a message box's text once, the score of a phrase test when
# its entry opens, the newest line of the score viewer as it opens and each line its caret
# reaches, and the About lines.
# Orca speaks through speech-dispatcher to a null sound device. Keys go at a person's pace, as
# Orca drops events that come faster. Stops every process it started, also when a step fails,
# and then shows what Orca said.
#
# Usage: orca.sh path/to/keywright
#   ORCA_LOG_COPY=FILE keeps Orca's whole debug log in FILE, to see why it said what it said.
set -uo pipefail

tutor=$1
for tool in Xvfb xdotool dbus-daemon dbus-send pgrep script /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed, so the tutor cannot be driven on a real X server"
        exit 77
    fi
done
for tool in orca speech-dispatcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed, so what a screen reader says cannot be heard"
        exit 77
    fi
done

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/lib/x-session.sh"
speech_pid=""
orca_pid=""
said="" # Orca's debug log

# Orca runs under `script`, which gives it a terminal: it is ended with it, and waited for, as
# the next Orca of this user would not start while it lingers; one that outlasts the patience
# is killed.
stop_orca() {
    [[ -n $orca_pid ]] || return 0
    local orcas pid
    orcas=$(pgrep -P "$orca_pid")
    stop_process_tree "$orca_pid"
    for pid in $orcas; do
        process_ended "$pid" || kill -KILL "$pid" 2>/dev/null
    done
    orca_pid=""
}

stop() {
    stop_process "$tutor_pid"
    tutor_pid=""
    [[ -z ${ORCA_LOG_COPY:-} || -z $said ]] || cp "$said" "$ORCA_LOG_COPY"
    stop_orca
    stop_process_tree "$speech_pid"
    speech_pid=""
    x_session_stop
}
run_at_exit stop

fail() {
    echo "FAILED: $*"
    echo "Orca said:"
    [[ -z $said ]] || spoken | sed 's/^/  /'
    echo "The tutor said:"
    grep -v keyEventError "$work/tutor.log" 2>/dev/null | sed 's/^/  /'
    exit 1
}

# What Orca has said so far, one utterance a line (the lines of one joined by spaces).
spoken() {
    tr -d '\r' <"$said" | awk '
        /SPEECH OUTPUT: \x27/ { sub(/^.*SPEECH OUTPUT: \x27/, ""); open = 1; text = "" }
        open {
            done = sub(/\x27 *(\{.*\})?$/, "")
            text = text == "" ? $0 : text " " $0
            if (done) { sub(/ +$/, "", text); print text; open = 0 }
        }'
}

x_session_start || fail "no X server"
x_session_start_accessibility || fail "no accessibility bus"
work=$x_session_work

# Speech to a null sound device, through ALSA: the default sound server is not there.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
echo 'AudioOutputMethod "alsa"' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
speech-dispatcher --run-single --timeout 0 >"$work/speech.log" 2>&1 &
speech_pid=$!
wait_until --while-running "$speech_pid" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    fail "speech-dispatcher did not start: $(cat "$work/speech.log")"

# Orca will not start beside another Orca of this user (another run of this test, from another
# checkout, say): the runs take turns by a lock of this user's, held until this run ends, and
# then wait for an Orca started otherwise to end.
exec {orca_turn}>"/tmp/keywright-orca-$(id -u).lock"
flock "$orca_turn"
no_orca_running() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
wait_until no_orca_running || fail "another Orca of this user is still running"

# Orca writes its debug log line by line only to a terminal: it is given one.
said=$work/orca.log
script --quiet --flush --command "exec orca --debug-file=/dev/tty" "$said" >/dev/null 2>&1 </dev/null &
orca_pid=$!

# Waits for Orca to have said, since the last mark, a line that matches the extended regular
# expression $1.
mark=0
set_mark() { mark=$(spoken | wc -l); }
said_since_mark() { spoken | tail -n +$((mark + 1)); }
said_matching() { said_since_mark | grep -Eq -- "$1"; }
await_said() { wait_until said_matching "$1"; }
expect_said() { await_said "$1" || fail "Orca did not say ${2:-$1}"; }
# The same for an utterance that is exactly $1, or $1 with a full stop.
said_line() { said_since_mark | grep -Fxq -e "$1" -e "$1."; }
await_said_line() { wait_until said_line "$1"; }
# How many lines since the mark hold the fixed text $1.
times_said() { said_since_mark | grep -cF -- "$1"; }

# The id of a visible window titled exactly $1, but for those listed in $2; await_window waits
# for one, await_gone until none is left.
window_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" && " ${2:-} " != *" $id "* ]] &&
            echo "$id" && return 0
    done
    return 1
}
no_window_titled() { ! window_titled "$1" >/dev/null; }
await_window() { wait_until window_titled "$@"; }
await_gone() { wait_until no_window_titled "$1"; }
# With no window manager, the window that should take the keys is given the focus.
focus() { xdotool windowfocus --sync "$1"; }

# Keys at a person's pace, about seven a second; a chord and a menu by the modifier held down
# around the key, as Orca may miss both sent at once.
keys() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.14
    done
}
chord() {
    xdotool keydown "$1" && sleep 0.1 && xdotool key "$2" && sleep 0.1 && xdotool keyup "$1"
    sleep 0.14
}
# A menu item: Alt and the menu's letter, then, once Orca has said the menu's first item ($3),
# the item's letter.
menu() {
    set_mark
    chord Alt_L "$1"
    expect_said "^$3" "the first item of the menu Alt+$1"
    keys "$2"
}

# A message box that shows $1: Orca says its text once, and Enter dismisses it.
answer_box() {
    local box
    box=$(await_window "KeyWright Typing Tutor") || fail "no message box for \"$1\""
    focus "$box"
    expect_said "OK push button" "the OK button of the box \"$1\""
    (($(times_said "$1") == 1)) || fail "Orca said \"$1\" $(times_said "$1") times, not once"
    set_mark
    keys Return
    await_gone "KeyWright Typing Tutor" || fail "the box \"$1\" did not close"
}

# Orca starts by saying so; it will not start beside another Orca of the same user.
wait_until --while-running "$orca_pid" said_matching "Screen reader on" ||
    fail "Orca did not start: $(tr -d '\r' <"$said" | grep -v '^ *[0-9:.]* - ' | tail -5)"

# A score log of more lines than the viewer shows at once.
log=$XDG_DATA_HOME/KeyWright/ktype.txt
mkdir -p "$(dirname "$log")"
for ((n = 1; n <= 30; n++)); do
    printf '12/%d/26    Learner%d    %d.00 wpm\r\n' $(((n - 1) % 28 + 1)) "$n" $((20 + n))
done >"$log"

"$tutor" >"$work/tutor.log" 2>&1 &
tutor_pid=$!
main=$(await_window "Keywright Typing Tutor") || fail "the main window did not appear"
set_mark
focus "$main"
expect_said "^Keywright Typing Tutor frame" "the main window's title"
echo "ok: Orca says the main window's title"

# Choosing a lesson says what is to be typed, and File > Start says that the keys now go to the
# typing box and again what to type: the lesson box takes no focus, so nothing else reads it.
# Each from a control other than the typing box (the first key of the keyboard picture, where
# the focus is as the window opens; then the hint line), so that Start moves the focus.
phrase="Now is the time for all good men to come to the aid of the party.  Now is the time for all good men to come to the aid of the party."
for lesson in "p:Phrases:$phrase" "a:Alphabet:abcdefghijklmnopqrstuvwxyz1234567890"; do
    IFS=: read -r letter item text <<<"$lesson"
    menu o "$letter" Phrases
    expect_said "^notification $text" "the lesson's text as Options > $item chose it"
    menu f s Start
    expect_said "^Typing text" "that the focus is in the typing box after File > Start"
    await_said "^notification $text" || fail "Orca did not say the lesson's text after File > Start"
    focus_line=$(said_since_mark | grep -n -m1 "^Typing text" | cut -d: -f1)
    text_line=$(said_since_mark | grep -nF -m1 "notification $text" | cut -d: -f1)
    ((focus_line < text_line)) || fail "Orca said the lesson's text before the typing box"
    (($(times_said "$text") == 1)) || fail "Orca said the lesson's text $(times_said "$text") times after File > Start"
    keys Tab
done
echo "ok: Orca says the lesson's text as it is chosen and started, and the typing box as Start moves the focus there"

# The alphabet drill: each key typed tells the hint for the next, after the key's echo.
menu o a Phrases
menu f s Start
hints=("B - Use left hand 2nd-index finger" "C - Use left hand 3rd-middle finger"
    "D - Use left hand 3rd-middle finger" "E - Use left hand 3rd-middle finger")
typed=(a b c d)
for i in "${!typed[@]}"; do
    set_mark
    keys "${typed[i]}"
    expect_said "${hints[i]}" "the hint \"${hints[i]}\" after typing ${typed[i]}"
    said_since_mark | grep -Fxq -- "${typed[i]}" ||
        fail "Orca did not echo ${typed[i]}"
    echo_line=$(said_since_mark | grep -nFx -m1 -- "${typed[i]}" | cut -d: -f1)
    hint_line=$(said_since_mark | grep -nF -m1 -- "${hints[i]}" | cut -d: -f1)
    ((echo_line < hint_line)) || fail "Orca said the hint \"${hints[i]}\" before the echo of ${typed[i]}"
    (($(times_said "${hints[i]}") == 1)) || fail "Orca said the hint \"${hints[i]}\" more than once"
done
echo "ok: Orca says each new hint once, after the key's echo, while the focus stays in the typing box"

# The phrase test to its end: the box that says so, then the score entry, which Orca reads
# with the speed it shows.
menu o p Phrases
menu f s Start
set_mark
xdotool type --delay 120 "Now is the time for all good men to come to the aid of the party.  Now is the time for all good men to come to the aid of the party"
xdotool key y
answer_box "Done."
echo "ok: Orca says the end of the phrase test once"
entry=$(await_window "Done") || fail "the score entry did not appear"
focus "$entry"
expect_said "Your Score [0-9]+\.[0-9]{2}" "the score when the score entry opened"
score=$(said_since_mark | grep -Eo 'Your Score [0-9]+\.[0-9]{2}' | head -1)
echo "ok: Orca reads the score entry: $score"

# An error box: the log cannot be written while a folder stands in its place.
xdotool type --delay 140 "Tester"
mv "$log" "$log.kept" && mkdir "$log"
set_mark
keys Return
answer_box "File access denied."
echo "ok: Orca says the error once"
rmdir "$log" && mv "$log.kept" "$log"
focus "$entry"
keys Return
await_gone "Done" || fail "the score entry did not close once the result was kept"
kept=$(tail -n 1 "$log" | tr -d '\r')
[[ $kept == *"    Tester    ${score#Your Score } wpm" ]] || fail "the score said, \"$score\", is not the one kept: $kept"

# The score viewer: the line at the caret as it takes the focus, the newest, and each line the
# caret reaches, on a log that scrolls and on one that fits; Ctrl+Home takes it to the first line
# (Home too, but for Home Orca says only the character at the caret, as in every text box).
# Each viewer stays open: the new one is told from those before by its window.
viewers=""
read_viewer() {
    local what=$1 viewer step key line
    shift
    focus "$main"
    set_mark
    menu v s Scores
    viewer=$(await_window "Typing Scores" "$viewers") || fail "View > Scores opened no viewer"
    viewers+=" $viewer"
    focus "$viewer"
    line=$(tail -n 1 "$log" | tr -d '\r')
    expect_said "^Scores read only text" "the viewer's box as it took the focus"
    await_said "$line" || fail "Orca did not read the newest line \"$line\" as the viewer of $what opened"
    for step in "$@"; do
        key=${step%:*} line=$(sed -n "${step#*:}p" "$log" | tr -d '\r')
        set_mark
        if [[ $key == *+* ]]; then
            chord "${key%+*}" "${key#*+}"
        else
            keys "$key"
        fi
        await_said_line "$line" || fail "Orca did not read the line \"$line\" after $key in the viewer of $what"
    done
    echo "ok: Orca reads the newest line as the viewer of $what opens, and each line the caret reaches"
}
read_viewer "a log that scrolls" Up:30 Up:29 Control_L+Home:1 Down:2 Control_L+End:31
kept_log=$(cat "$log")
head -n 4 <<<"$kept_log" >"$log"
read_viewer "a log that fits" Up:3 Up:2 Down:3 Control_L+Home:1 Down:2
printf '%s\n' "$kept_log" >"$log"

# About: each of its lines as it opens.
focus "$main"
set_mark
menu h a About
about=$(await_window "About") || fail "Help > About opened no window"
focus "$about"
expect_said "Close push button" "the About dialog's Close button"
for line in "KeyWright Typing Tutor" "Version 1.1" "The KeyWright Project" \
    "Free typing practice for all" "Written by the KeyWright team" \
    "https://keywright.example.org/" "keywright@example.org" "Copyright 2026"; do
    (($(times_said "$line") == 1)) || fail "Orca read \"$line\" $(times_said "$line") times, not once, when About opened"
done
echo "ok: Orca reads each line of the About dialog once as it opens"
keys Escape
echo "1 passed, 0 failed"
