#!/usr/bin/env bash
# Drives the real tutor on an X server of its own, by keyboard only, as a person would:
# a phrase test kept in the score log, the score viewer, the About dialog, the alphabet drill
# and File > Exit. Checks that every window stands where its layout puts it and shows its
# caption whole, and reads the tutor through AT-SPI as a screen reader does: message boxes are
# alerts, the keys of a pair are told apart, the home keys say so, the score entry labels name
# their fields, and each new hint is told. Stops every process it started, also when a step
# fails, and then shows what was on the screen.
#
# Usage: e2e.sh path/to/keywright[.exe] [none|openbox|refused|refused-older]
#   The Linux program, or the Windows one (keywright.exe) under Wine in a prefix of its own;
#   none (the default): a bare X server, where no frame is drawn and a window's client area
#     keeps the size its layout gives it;
#   openbox: the openbox window manager, where each window's frame takes the layout's outer
#     size and place;
#   refused (Windows, as root): a bare X server, with the Windows directory refused to the
#     user as Windows refuses it to a standard user (made immutable, which root too must
#     respect): the result is kept in the virtual store;
#   refused-older: the same, with a log that an older copy left in the Windows directory,
#     refused too: the result is kept in the virtual store after the older log's lines.
# The Windows program speaks to Windows' own accessibility, not to AT-SPI: there, what a screen
# reader is told is not read.
set -uo pipefail

tutor=$1
window_manager=${2:-none}
refused=false
older_lines=0
if [[ $window_manager == refused* ]]; then
    [[ $window_manager == refused ]] || older_lines=1
    refused=true window_manager=none
    if [[ $tutor != *.exe ]] || ((EUID != 0)); then
        echo "SKIPPED: the Windows directory is refused only to the Windows program, as root"
        exit 77
    fi
fi
tools=(Xvfb xdotool xclip xprop xwininfo)
if [[ $tutor == *.exe ]]; then
    tools+=(wine wineserver)
    ! $refused || tools+=(chattr)
else
    tools+=(dbus-daemon dbus-send pgrep /usr/libexec/at-spi-bus-launcher)
fi
case $window_manager in
none) ;;
openbox) tools+=(openbox convert) ;;
*)
    echo "unknown window manager mode: $window_manager"
    exit 2
    ;;
esac
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed, so the tutor cannot be driven on a real X server"
        exit 77
    fi
done
# The system's own Python, which has Debian's AT-SPI bindings.
if [[ $tutor != *.exe ]] && ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: python3-pyatspi is not installed, so the tutor cannot be read through AT-SPI"
    exit 77
fi

here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
hints_pid=""

older_line=$'1/2/97    Bob    30.00 wpm\r'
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
        if ((older_lines > 0)); then
            printf '%s\n' "$older_line" >"$WINEPREFIX/drive_c/windows/ktype.txt"
            chattr +i "$WINEPREFIX/drive_c/windows/ktype.txt" || fail "the older log could not be made immutable"
        fi
        if $refused; then
            chattr +i "$WINEPREFIX/drive_c/windows" || fail "the Windows directory could not be made immutable"
        fi
        wine "$tutor" >"$work/tutor.log" 2>&1 &
        tutor_pid=$!
    }
    log_path() {
        if $refused; then
            # Wine names its Windows directory C:\windows, and so the store.
            echo "$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/VirtualStore/windows/ktype.txt"
        else
            echo "$WINEPREFIX/drive_c/windows/ktype.txt"
        fi
    }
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
    a11y() { :; }
    reads_accessibility=false
    # Wine draws part of a Windows frame itself, so X does not show where Windows has the
    # frame; the window suites check the frames from within the program there.
    places_checked=false
    # Seconds from File > Exit to the end of the process: Wine takes some to end a process.
    exit_wait=15
    # Ends the Wine server of this run's prefix alone, and with it Wine's services.
    stop_tutor_platform() {
        [[ -z $wine_prefix ]] || WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
        [[ -z $wine_prefix ]] || ! $refused ||
            chattr -i "$wine_prefix/drive_c/windows" "$wine_prefix/drive_c/windows/ktype.txt" 2>/dev/null || true
    }
else
    start_tutor() {
        "$tutor" >"$work/tutor.log" 2>&1 &
        tutor_pid=$!
    }
    log_path() { echo "$XDG_DATA_HOME/KeyWright/ktype.txt"; }
    # Gives the window the keyboard, as a click on it does: through the window manager where
    # there is one, else directly (nothing else would).
    focus() {
        if [[ $window_manager == none ]]; then
            xdotool windowfocus --sync "$1" && sleep 0.1
        else
            xdotool windowactivate --sync "$1" && sleep 0.1
        fi
    }
    year='[0-9]{2}'
    # Runs a check of what the tutor tells accessibility tools (a11y.py says which).
    a11y() { /usr/bin/python3 "$here/a11y.py" "$@"; }
    reads_accessibility=true
    places_checked=true
    exit_wait=5
    stop_tutor_platform() { :; }
fi
stop() {
    stop_process "$hints_pid"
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

# Answers the message box that should now show $1 with Enter, once it stands centred on the
# screen with its caption whole.
answer_box() {
    local box
    box=$(await_window "KeyWright Typing Tutor") || fail "no message box for \"$1\""
    expect_centred "the message box \"$1\"" "$box"
    expect_whole_title "the message box \"$1\"" "$box"
    a11y alert "$1" || fail "the message box \"$1\" is not told as an alert"
    focus "$box"
    keys Return
    await_gone "KeyWright Typing Tutor" || fail "the message box \"$1\" did not close on Enter"
}

# The outer geometry of window $1 as "left top width height": the client area that X reports,
# grown by the frame the window manager announces (none on a bare server).
frame_geometry() {
    local info extents left top width height
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
    read -r fl fr ft fb <<<"${extents:-0 0 0 0}"
    echo "$((left - fl)) $((top - ft)) $((width + fl + fr)) $((height + ft + fb))"
}

# Waits up to three seconds for window $2 ($1 names it) to stand at left $3, top $4 with the
# size $5 x $6: its frame's under a window manager, else ($7 x $8, "-" for any height) its
# client area's. The frame is drawn a moment after the window shows.
expect_place() {
    local what=$1 id=$2 left=$3 top=$4 width=$5 height=$6 tries seen
    $places_checked || return 0
    if [[ $window_manager == none ]]; then
        width=$7 height=$8
    fi
    for ((tries = 0; tries < 60; tries++)); do
        seen=$(frame_geometry "$id")
        read -r l t w h <<<"$seen"
        [[ $l == "$left" && $t == "$top" && $w == "$width" && ($height == - || $h == "$height") ]] &&
            return 0
        sleep 0.05
    done
    fail "$what stands at $l,$t with the size ${w}x$h instead of $left,$top with ${width}x$height"
}

# Waits up to three seconds for window $2 to stand centred on the screen by its outer size.
expect_centred() {
    local what=$1 id=$2 tries l t w h
    $places_checked || return 0
    for ((tries = 0; tries < 60; tries++)); do
        read -r l t w h <<<"$(frame_geometry "$id")"
        ((w > 1 && ((2 * l + w - screen_width) ** 2) <= 1 && ((2 * t + h - screen_height) ** 2) <= 1)) &&
            return 0
        sleep 0.05
    done
    fail "$what is not centred on the screen: ${w}x$h at $l,$t"
}

# The title of window $2 must be exactly its caption and, where a window manager draws it, fit
# the frame beside the window icon and the caption buttons: openbox draws it in bold sans of
# 8 points, with up to four buttons of about 18 pixels and their spacing.
expect_whole_title() {
    local what=$1 id=$2 title text_width l t w h
    title=$(xdotool getwindowname "$id")
    if [[ $window_manager == none ]] || ! $places_checked; then
        return 0
    fi
    text_width=$(convert -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
        -pointsize 8 -density 96 label:"$title" -format %w info:) ||
        fail "could not measure the title \"$title\""
    read -r l t w h <<<"$(frame_geometry "$id")"
    ((w >= text_width + 4 * 20)) ||
        fail "$what is $w pixels wide: too narrow to show its title \"$title\" ($text_width pixels) whole"
}

log=""
x_session_start || fail "no X server"
if [[ $window_manager == openbox ]]; then
    x_session_start_window_manager || fail "no window manager"
fi
if [[ $tutor != *.exe ]]; then
    x_session_start_accessibility || fail "no accessibility bus"
fi
work=$x_session_work
read -r screen_width screen_height < <(xwininfo -root | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}')
start_tutor
log=$(log_path)

main=$(await_window "Keywright Typing Tutor") || fail "the main window did not appear"
expect_place "the main window" "$main" 5 100 674 470 666 -
expect_whole_title "the main window" "$main"
echo "ok: the main window appeared captioned \"Keywright Typing Tutor\" at its place and size"
a11y keys || fail "the keyboard picture does not tell its keys apart"
echo "ok: AT-SPI tells the keys of a pair apart and the home keys as home keys"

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
expect_place "the score entry dialog" "$done_dialog" 196 128 257 163 249 136
expect_whole_title "the score entry dialog" "$done_dialog"
a11y labels || fail "the score entry labels do not name their fields"
focus "$done_dialog"
xdotool type --delay 20 "Tester"
keys Return
await_gone "Done" || fail "the score entry dialog stayed open after Enter"

[[ -f $log ]] || fail "no score log after the result was kept"
[[ $(wc -l <"$log") -eq $((older_lines + 1)) ]] ||
    fail "the score log does not hold the older log's $older_lines lines and one more"
((older_lines == 0)) || [[ $(head -n 1 "$log") == "$older_line" ]] ||
    fail "the score log does not begin with the older log's line"
line=$(tail -n 1 "$log")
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
echo "ok: the phrase test kept one line in the score log ($log): ${line%$'\r'}"

# View > Scores and Help > About.
focus "$main"
keys alt+v s
viewer=$(await_window "Typing Scores") || fail "View > Scores opened no window captioned \"Typing Scores\""
expect_place "the score viewer" "$viewer" 200 104 435 300 427 273
expect_whole_title "the score viewer" "$viewer"
a11y scores "${line%$'\r'}" || fail "the score viewer does not read its line to a screen reader"
echo "ok: View > Scores opened \"Typing Scores\" at its place and size, read as its line"
focus "$main"
keys alt+h a
about=$(await_window "About") || fail "Help > About opened no window captioned \"About\""
expect_place "the About dialog" "$about" $(((screen_width - 302) / 2)) $(((screen_height - 228) / 2)) 302 228 294 201
expect_whole_title "the About dialog" "$about"
echo "ok: Help > About opened \"About\" at its place and size"

# The alphabet drill typed through, each new hint told to accessibility tools; the typing box
# then holds the last key alone.
if $reads_accessibility; then
    a11y hints "$work/hints" 12 &
    hints_pid=$!
    for ((tries = 0; tries < 100; tries++)); do
        grep -q listening "$work/hints" 2>/dev/null && break
        sleep 0.05
    done
fi
focus "$main"
keys alt+o a
keys alt+f s
xdotool type --delay 15 "abcdefghijklmnopqrstuvwxyz123456789"
xdotool key 0
answer_box "Done"
if $reads_accessibility; then
    wait "$hints_pid" || fail "the hint line's changes were not told: $(tr '\n' '|' <"$work/hints")"
    hints_pid=""
    echo "ok: AT-SPI was told each new hint of the drill"
fi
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
echo "1 passed, 0 failed (window manager: $window_manager)"
