#!/usr/bin/env bash
# Drives the real tutor on an X server of its own, by keyboard only, as a person would, one
# scenario at a time: the main window, a phrase test kept in the score log, the score viewer,
# the About dialog, the alphabet drill and File > Exit. Checks that every window stands where
# its layout puts it, holds every control of its layout whole and shows its caption whole, and
# reads the tutor through AT-SPI as a screen reader does: message boxes are alerts, the keys of
# a pair are told apart, the home keys say so, the score entry labels name their fields, each
# new hint is told, and the score viewer's caret opens on its newest line and tells each move.
# Each scenario starts a desktop of its own (the X server, its window manager and the buses)
# and the tutor on it, and ends them as it ends: also when a step fails (and then shows what
# was on the screen), when it is stopped (TERM, INT), and when whatever started it has gone
# (HUP).
#
# Usage: e2e.sh path/to/keywright[.exe] DESKTOP SCENARIO
#   The Linux program, or the Windows one (keywright.exe) under Wine in a prefix of its own;
#   DESKTOP is one of
#     bare: an X server alone, where no frame is drawn and a window's client area keeps the
#       size its layout gives it;
#     openbox: the openbox window manager, where each window's frame takes the layout's outer
#       size and place;
#     tall-title: openbox with a title bar taller than Windows' caption (titles of 14 points),
#       where a window grows by what its frame takes beyond Windows' frame;
#     tall-title-18: the same with titles of 18 points;
#     2x: tall-title at twice the pixels (QT_SCALE_FACTOR=2), where the frame is whole device
#       pixels and the window's size and place are kept to half a pixel of its own;
#     1.25x: tall-title at the scale many laptops start at (QT_SCALE_FACTOR=1.25);
#     mutter-x11, kwin-x11: GNOME's and KDE's window managers, whose title bars are taller
#       than Windows' caption (mutter offers a close button alone);
#     weston: the weston compositor in a window of the X server, the tutor on it through
#       Wayland, where the compositor places the windows and the tutor sees them through
#       AT-SPI alone;
#     mutter-wayland, kwin-wayland: GNOME's and KDE's compositors in the same way; mutter
#       draws no frame (Qt draws its own title bar) and places a message box where its own
#       rule puts it, not over the box's window; KWin frames every window;
#     ibus: a bare X server with the ibus input method and its Japanese engine, Anthy, which
#       the tutor types through: keys typed in Anthy's Latin mode reach it at once, and the
#       score entry takes a name composed in hiragana and converted to kanji (山田);
#     refused (the Windows program, as root): a bare X server, with the Windows directory
#       refused to the user as Windows refuses it to a standard user (made immutable, which
#       root too must respect): the result is kept in the virtual store;
#     refused-older: the same, with a log that an older copy left in the Windows directory,
#       refused too: the result is kept in the virtual store after the older log's lines;
#   the SCENARIOs are MainWindow, PhraseTest, ScoreViewer, ErrorBox, About, AlphabetDrill and
#   Exit, and on the ibus desktop Composition.
# The Windows program speaks to Windows' own accessibility, not to AT-SPI: there, what a screen
# reader is told is not read.
set -uo pipefail

tutor=$1
desktop=$2
scenario=$3
tools=(Xvfb xdotool xclip xprop xwininfo)
if [[ $tutor == *.exe ]]; then
    tools+=(wine wineserver)
else
    tools+=(dbus-daemon dbus-send pgrep /usr/libexec/at-spi-bus-launcher)
fi
window_manager=none compositor="" input_method="" title_points="" scale=1 screen_size=1280x1024 refused=false older_lines=0
case $desktop in
bare) ;;
refused | refused-older)
    refused=true
    [[ $desktop == refused ]] || older_lines=1
    if [[ $tutor != *.exe ]] || ((EUID != 0)); then
        echo "SKIPPED: the Windows directory is refused only to the Windows program, as root"
        exit 77
    fi
    tools+=(chattr)
    ;;
openbox) window_manager=openbox ;;
tall-title) window_manager=openbox title_points=14 ;;
tall-title-18) window_manager=openbox title_points=18 ;;
2x) window_manager=openbox title_points=14 scale=2 screen_size=2560x2048 ;;
1.25x) window_manager=openbox title_points=14 scale=1.25 screen_size=1600x1280 ;;
# Their title bars are taller than Windows' caption too (their title fonts, GNOME's Cantarell
# Bold 11 and KDE's Noto Sans 10, fall back to DejaVu Sans where those faces are missing).
mutter-x11) window_manager=mutter title_points=11 ;;
kwin-x11) window_manager=kwin title_points=10 ;;
weston | mutter-wayland | kwin-wayland) compositor=${desktop%-wayland} ;;
ibus)
    input_method=ibus
    tools+=(ibus-daemon ibus import compare)
    if [[ ! -e /usr/share/ibus/component/anthy.xml ]]; then
        echo "SKIPPED: ibus-anthy is not installed, so nothing can be composed"
        exit 77
    fi
    ;;
*)
    echo "unknown desktop: $desktop"
    exit 2
    ;;
esac
case $window_manager in
openbox) tools+=(openbox) ;;
mutter) tools+=(mutter xmessage) ;;
kwin) tools+=(kwin_x11 xmessage) ;;
esac
case $compositor in
weston) tools+=(weston) ;;
mutter) tools+=(mutter) ;;
kwin) tools+=(kwin_wayland) ;;
esac
if [[ $window_manager == kwin || $compositor == kwin ]] &&
    ! compgen -G "/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so" >/dev/null; then
    echo "SKIPPED: kwin-style-breeze is not installed, so KWin would draw no frame"
    exit 77
fi
if [[ -n $compositor ]]; then
    if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
        echo "SKIPPED: qt6-wayland is not installed, so the tutor cannot show its windows on Wayland"
        exit 77
    fi
fi
# Where the desktop draws title bars (a window manager's, a compositor's or the toolkit's own on
# Wayland), what they show is read from the screen.
draws_titles=false
[[ $window_manager == none && -z $compositor ]] || draws_titles=true
! $draws_titles || tools+=(import)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed, so the tutor cannot be driven on this desktop"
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
# The scale in hundredths, for the shell's whole numbers.
percent=$(awk -v scale="$scale" 'BEGIN { printf "%d", scale * 100 + 0.5 }')
# The program that shows captions in a title bar of the desktop (title_sample.cpp).
title_sample=${KEYWRIGHT_TITLE_SAMPLE:-$(dirname "$tutor")/../tests/title_sample}
source "$here/../../scripts/lib/wine.sh"
older_line=$'1/2/97    Bob    30.00 wpm\r'

# A screenshot of the whole screen (on Wayland too: the compositor shows in a window of the X
# server), into file $1.
screenshot() { import -silent -window root -depth 8 "ppm:$1"; }

# Waits until the screen, shot into file $1, stops changing (no change between two shots at
# least 50 ms apart) and, where $2 names a screenshot, differs from it.
await_screen() {
    rm -f "$x_session_work/previous.ppm"
    wait_until screen_settled "$@"
}
screen_settled() {
    local shot=$1 before=${2:-} previous=$x_session_work/previous.ppm
    screenshot "$shot"
    cmp -s "$shot" "$previous" && { [[ -z $before ]] || ! cmp -s "$shot" "$before"; } && return 0
    cp "$shot" "$previous"
    return 1
}

# The file that holds caption $1 as the desktop draws it whole.
caption_file() { echo "$x_session_work/captions/${1// /_}.ppm"; }

# Shows each caption given in a title bar of the desktop that lets it show whole, and keeps it
# as the desktop draws it there: the pixels that the caption changes on a blank title. The
# first caption is shown twice: a new window still changes meanwhile (its focus, its first
# paint).
sampler_pid=""
sample_captions() {
    local caption answer work=$x_session_work/captions
    mkdir -p "$work"
    [[ -x $title_sample ]] || { echo "FAILED: no program to show captions ($title_sample)"; return 1; }
    screenshot "$work/empty.ppm"
    coproc sampler { exec "$title_sample" 2>"$work/sampler.log"; }
    sampler_pid=$sampler_PID
    # Gives the sample title $1 and waits until the screen, shot into $2, has settled apart
    # from shot $3.
    retitle() {
        echo "$1" >&"${sampler[1]}" && read -r -t "$patience" answer <&"${sampler[0]}" &&
            await_screen "$2" "$3"
    }
    if ! read -r -t "$patience" answer <&"${sampler[0]}" || [[ $answer != shown ]] ||
        ! await_screen "$work/blank.ppm" "$work/empty.ppm"; then
        echo "FAILED: the desktop showed no title bar to sample"
        return 1
    fi
    # A desktop may change more than the title meanwhile (the window's shadow, as it takes the
    # focus): such a sample is taken again, a few times at the most.
    local sampled tries
    for caption in "$1" "$@"; do
        sampled=false
        for tries in 1 2 3 4 5; do
            retitle "$caption" "$work/titled.ppm" "$work/blank.ppm" &&
                retitle "" "$work/blank.ppm" "$work/titled.ppm" &&
                /usr/bin/python3 "$here/titlebar.py" caption "$work/blank.ppm" "$work/titled.ppm" \
                    "$(caption_file "$caption")" && { sampled=true; break; }
        done
        if ! $sampled; then
            echo "FAILED: the caption \"$caption\" could not be sampled"
            return 1
        fi
    done
    stop_process "$sampler_pid"
    sampler_pid=""
}

# Starts the desktop: the X server, the buses, the window manager or the compositor, the input
# method (Anthy keeps its mode for as long as it runs), Wine's prefix for the Windows program,
# and, where the desktop draws title bars, the samples of the captions that the scenario looks
# for there.
start_desktop() {
    x_session_start "$screen_size" || return 1
    # The buses first: GNOME's and KDE's window managers need the session bus.
    if [[ $tutor != *.exe ]]; then
        x_session_start_accessibility || return 1
    fi
    case $window_manager in
    openbox) x_session_start_window_manager $title_points || return 1 ;;
    mutter | kwin) x_session_start_desktop_manager "$window_manager" || return 1 ;;
    esac
    if [[ -n $compositor ]]; then
        x_session_start_wayland "$compositor" || return 1
    fi
    if [[ -n $input_method ]]; then
        x_session_start_input_method || return 1
    fi
    if [[ $tutor == *.exe ]]; then
        # The prefix is made, and Wine's services started, before the clock of any step runs.
        wine_prefix=$x_session_work/wine
        export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
        wine wineboot </dev/null >/dev/null 2>&1
        if ((older_lines > 0)); then
            printf '%s\n' "$older_line" >"$WINEPREFIX/drive_c/windows/ktype.txt"
            chattr +i "$WINEPREFIX/drive_c/windows/ktype.txt" ||
                { echo "FAILED: the older log could not be made immutable"; return 1; }
        fi
        if $refused; then
            chattr +i "$WINEPREFIX/drive_c/windows" ||
                { echo "FAILED: the Windows directory could not be made immutable"; return 1; }
        fi
    fi
    [[ $scale == 1 ]] || export QT_SCALE_FACTOR=$scale
    if $draws_titles && ((${#captions[@]})); then
        sample_captions "${captions[@]}" || return 1
    fi
}
# The captions that each scenario sees in the desktop's title bars: the main window's, the
# message box's, the score entry's, the score viewer's and the About dialog's.
case $scenario in
MainWindow) captions=("Keywright Typing Tutor") ;;
PhraseTest) captions=("KeyWright Typing Tutor" "Done") ;;
ErrorBox | AlphabetDrill) captions=("KeyWright Typing Tutor") ;;
ScoreViewer) captions=("Typing Scores") ;;
About) captions=("About") ;;
*) captions=() ;;
esac

# Ends what the scenario started, the desktop last.
stop() {
    stop_process "$listener_pid"
    stop_process "$sampler_pid"
    if [[ -n $wine_prefix ]]; then
        wineserver -k 2>/dev/null
        ! $refused || chattr -i "$WINEPREFIX/drive_c/windows" "$WINEPREFIX/drive_c/windows/ktype.txt" 2>/dev/null
    fi
    x_session_stop
}
listener_pid="" wine_prefix=""
run_at_exit stop
start_desktop || exit 1
work=$x_session_work/$scenario
mkdir -p "$work"

on_x() { [[ -z $compositor ]]; }

# How each platform's tutor is started, where it keeps its log, and how its date reads with no
# regional settings of the user's: the C locale's "m/d/yy" on Linux, Wine's United States
# "M/d/yyyy" on Windows.
if [[ $tutor == *.exe ]]; then
    start_tutor() {
        "${wine_command[@]}" "$tutor" >"$work/tutor.log" 2>&1 &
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
    # Wine tells X nothing of which window it activated: the click comes a moment after a
    # window has appeared, and the keys once Windows says that window is the active one.
    focus() {
        local height title
        height=$(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x//p')
        title=$(xdotool getwindowname "$1")
        sleep 0.3
        xdotool mousemove --window "$1" 3 $((height - 3)) click 1
        "${wine_command[@]}" "${KEYWRIGHT_FOREGROUND:?the program foreground.exe of the Windows suites}" \
            "$title" "$patience" 2>&1 ||
            fail "Windows did not make \"$title\" the active window"
    }
    sample_date=12/24/2026
    year='[0-9]{4}'
    a11y() { :; }
    reads_accessibility=false
    # Wine draws part of a Windows frame itself, so X does not show where Windows has the
    # frame; the window suites check the frames from within the program there.
    places_checked=false
else
    start_tutor() {
        "$tutor" >"$work/tutor.log" 2>&1 &
        tutor_pid=$!
    }
    log_path() { echo "$XDG_DATA_HOME/KeyWright/ktype.txt"; }
    # Gives the window the keyboard, as a click on it does: through the window manager where
    # there is one, else directly (nothing else would). Keys wait until the tutor has taken
    # the window for its active one: before, X may have given it the focus while a shortcut
    # of its menus still finds no active window to go to.
    focus() {
        if [[ $window_manager == none ]]; then
            xdotool windowfocus --sync "$1"
        else
            xdotool windowactivate --sync "$1"
        fi
        a11y active "$(xdotool getwindowname "$1")" || fail "the window $1 never had the keyboard"
    }
    sample_date=12/24/26
    year='[0-9]{2}'
    # Runs a check of what the tutor tells accessibility tools (a11y.py says which).
    a11y() { /usr/bin/python3 "$here/a11y.py" "$@"; }
    reads_accessibility=true
    places_checked=true
fi
if ! on_x; then
    # The protocol as the tutor speaks it, which says whose child each window is. Qt's Wayland
    # plugin leaves libwayland-client's memory to the end of the process: a sanitizer build
    # looks for leaks of ours on the X desktops.
    start_tutor() {
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 WAYLAND_DEBUG=client \
            "$tutor" >"$work/tutor.log" 2>&1 &
        tutor_pid=$!
    }
    # Wayland shows no program where the windows of another stand: the compositor places them
    # and gives the keyboard to the newest, and AT-SPI finds them by their title. Keys wait
    # until the window has the keyboard.
    places_checked=false
    # A compositor may call a window active before its keys reach the window (mutter just
    # started drops the first): a Shift, which the tutor takes for nothing, is sent until the
    # protocol shows the tutor got it.
    focus() {
        a11y active "$1" || fail "the window \"$1\" never had the keyboard"
        wait_until shift_reaches_the_tutor || fail "no key reached the window \"$1\""
    }
    keys_heard() { grep -c 'wl_keyboard@[0-9]*\.key(' "$work/tutor.log"; }
    more_keys_heard_than() { (($(keys_heard) > $1)); }
    shift_reaches_the_tutor() {
        local before
        before=$(keys_heard)
        xdotool key shift
        patience=1 wait_until more_keys_heard_than "$before"
    }
fi

# The visible windows whose title is exactly $1 (xdotool's own search ignores case, and the
# main window and the message boxes differ in case only).
windows_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
    done
}

fail() {
    echo "FAILED ($desktop, $scenario): $*"
    echo "Windows on the screen:"
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "  '$(xdotool getwindowname "$id")' $(xdotool getwindowgeometry "$id" | tail -n +2 | tr -s ' \n' ' ')"
    done
    echo "Score log:"
    [[ -f $log ]] && cat -A "$log" | sed 's/^/  /' || echo "  (none)"
    echo "The tutor said (but the protocol):"
    grep -v '^\[' "$work/tutor.log" | sed 's/^/  /'
    exit 1
}

# Waits for exactly one visible window titled $1 and prints its id (its title on Wayland). A
# tutor that has ended shows no window however long the wait.
await_window() {
    on_x || { a11y await "$1" && echo "$1"; return; }
    wait_until --while-running "$tutor_pid" one_window_titled "$1"
}
one_window_titled() {
    local found
    found=$(windows_titled "$1")
    [[ -n $found && $(wc -l <<<"$found") -eq 1 ]] && echo "$found"
}

await_gone() {
    on_x || { a11y gone "$1"; return; }
    wait_until no_window_titled "$1"
}
no_window_titled() { [[ -z $(windows_titled "$1") ]]; }

keys() { xdotool key --delay 40 "$@"; }
# Opens the menu of Alt+$1 and picks its item of key $2. A window manager or compositor just
# started may drop the first keys though the window has the keyboard: where no menu shows, the
# keys are sent again (after an Escape, which closes a menu that showed late).
menu() {
    menu_shows_after "alt+$1" || wait_until menu_shows_after Escape "alt+$1" ||
        fail "Alt+$1 opened no menu"
    keys "$2"
}
menu_shows_after() {
    keys "$@"
    patience=2 wait_until a11y menu >/dev/null
}

# Starts a11y.py's listener $1 (hints or carets) in the background, writing what it hears to
# $work/$1, until it has heard $2 things; returns once it listens. `heard $1` waits for its end.
start_listening() {
    /usr/bin/python3 "$here/a11y.py" "$1" "$work/$1" "$2" &
    listener_pid=$!
    wait_until --while-running "$listener_pid" grep -q listening "$work/$1" 2>/dev/null ||
        fail "AT-SPI's $1 were not listened to"
}
heard() {
    wait "$listener_pid"
    local code=$?
    listener_pid=""
    return $code
}

# Answers the message box that should now show $1 over window $2 with Enter, once it stands
# centred on the screen with its caption whole, and as the child of that window, above it.
answer_box() {
    local box
    box=$(await_window "KeyWright Typing Tutor") || fail "no message box for \"$1\""
    expect_centred "the message box \"$1\"" "$box"
    expect_whole_title "the message box \"$1\"" "$box"
    expect_child "the message box \"$1\"" "$box" "$2"
    a11y alert "$1" || fail "the message box \"$1\" is not told as an alert"
    focus "$box"
    keys Return
    await_gone "KeyWright Typing Tutor" || fail "the message box \"$1\" did not close on Enter"
}

# The outer geometry of window $1 as "left top width height" in device pixels: the client area
# that X reports, grown by the frame the window manager announces (none on a bare server).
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

# Whether device pixels $1 stand for $2 of the window's own pixels: to half a pixel of those
# where a frame of whole device pixels leaves no closer size; at a fractional scale, where a
# window stands on whole pixels of its own and its frame on whole device pixels, to one.
near() {
    local slack=$((percent % 100 ? percent : percent / 2))
    ((100 * $1 - percent * $2 <= slack && percent * $2 - 100 * $1 <= slack))
}

# Whether a window from $1 of width $2 stands centred on a screen of width $3 (device pixels):
# to half a pixel of its own, at a fractional scale to one.
centred() {
    local slack=$((percent % 100 ? 2 * percent : percent))
    (((100 * (2 * $1 + $2 - $3)) ** 2 <= slack ** 2))
}

# Waits, as long as the session's patience, for window $2 ($1 names it) to stand at left $3,
# top $4 ("c" for centred on the screen) with the size $5 x $6: its frame's under a window
# manager, else ($7 x $8, "-" for any height) its client area's. The frame is drawn a moment
# after the window shows. Where the title bar is taller than Windows' caption, the window may
# be taller by what the frame takes beyond Windows' frame (a11y.py's "whole" says whether it
# is tall enough).
expect_place() {
    local what=$1 id=$2 left=$3 top=$4 width=$5 height=$6 l t w h
    $places_checked || return 0
    if [[ $window_manager == none ]]; then
        # Where no frame is drawn, a window is centred as if it had Windows' frame.
        [[ $left != c ]] || left=$(((100 * screen_width / percent - width) / 2)) top=$(((100 * screen_height / percent - height) / 2))
        width=$7 height=$8
    fi
    wait_until stands_as_laid_out "$id" "$left" "$top" "$width" "$height" ||
        fail "$what stands at $l,$t with the size ${w}x$h instead of $left,$top with ${width}x$height (times $scale)"
}
# Whether window $1 stands at $2,$3 with the size $4 x $5, as expect_place takes them; its
# geometry is left in the caller's l, t, w and h.
stands_as_laid_out() {
    read -r l t w h <<<"$(frame_geometry "$1")"
    if [[ $2 == c ]]; then
        centred "$l" "$w" "$screen_width" && centred "$t" "$h" "$screen_height" || return 1
    else
        near "$l" "$2" && near "$t" "$3" || return 1
    fi
    near "$w" "$4" || return 1
    [[ $5 == - ]] || near "$h" "$5" || { [[ -n $title_points ]] && ((100 * h > percent * $5)); }
}

# Waits for window $2 to stand centred on the screen by its outer size.
expect_centred() {
    local what=$1 id=$2 l t w h
    $places_checked || return 0
    wait_until stands_centred "$id" || fail "$what is not centred on the screen: ${w}x$h at $l,$t"
}
# Whether window $1 stands so; its geometry is left in the caller's l, t, w and h.
stands_centred() {
    read -r l t w h <<<"$(frame_geometry "$1")"
    ((w > 1)) && centred "$l" "$w" "$screen_width" && centred "$t" "$h" "$screen_height"
}

# Window $2 ($1 names it; on Wayland $2 is its title) shows its caption whole in the title bar
# the desktop draws for it: the caption as the desktop draws it where it has room (titlebar.py
# says how it is seen), once the screen has stopped changing.
expect_whole_title() {
    local what=$1 title=$2 shot=$work/title.ppm
    on_x && title=$(xdotool getwindowname "$2")
    $draws_titles || return 0
    [[ -f $(caption_file "$title") ]] || fail "no sample of the caption \"$title\""
    await_screen "$shot" || fail "the screen never stopped changing"
    # A title bar may rest a moment as it was before the window became active (a busy desktop
    # draws the active one later): it is looked at again each time the screen has changed, as
    # long as the session's patience lasts.
    local until=$((SECONDS + patience))
    until /usr/bin/python3 "$here/titlebar.py" shows "$shot" "$(caption_file "$title")" >/dev/null; do
        cp "$shot" "$work/title-before.ppm"
        if ((SECONDS >= until)) || ! await_screen "$shot" "$work/title-before.ppm"; then
            fail "$what does not show its caption \"$title\" whole (the screen: $shot)"
        fi
    done
}

# Window $2 ($1 names it) is the child of window $3 (transient for it, on X) and stands above it.
expect_child() {
    if ! on_x; then
        # The last window of each title, and whose child each window is, as the tutor said them.
        awk '
            function toplevel() { match($0, /xdg_toplevel@[0-9]+/); return substr($0, RSTART, RLENGTH) }
            /get_toplevel\(/ { parent[toplevel()] = "" }
            /xdg_toplevel@[0-9]+\.set_parent\(/ { id = toplevel(); p = $0; sub(/.*set_parent\(/, "", p); sub(/\).*/, "", p); parent[id] = p }
            /xdg_toplevel@[0-9]+\.set_title\("Keywright Typing Tutor"\)/ { main = toplevel() }
            /xdg_toplevel@[0-9]+\.set_title\("KeyWright Typing Tutor"\)/ { box = toplevel() }
            END { exit !(box != "" && main != "" && parent[box] == main) }' "$work/tutor.log" ||
            fail "$1 was not given the main window as its parent"
        return 0
    fi
    local owner stacking
    owner=$(xprop -id "$2" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
    ((${owner:-0} == $3)) || fail "$1 is transient for ${owner:-no window}, not for its window $(printf 0x%x "$3")"
    # The windows from the bottom to the top: the window manager's, else the server's (which
    # xwininfo lists from the top).
    if [[ $window_manager == none ]]; then
        stacking=$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | tac)
    else
        stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g')
    fi
    local id below=false
    for id in $stacking; do
        ((id == $3)) && below=true
        ((id == $2)) && { $below && return 0; break; }
    done
    fail "$1 does not stand above its window"
}

# Every control of the window titled $2 ($1 names it) lies whole within its client area.
expect_whole() {
    a11y whole "$2" || fail "$1 does not hold every control of its layout whole"
}

log=$(log_path)
read -r screen_width screen_height < <(xwininfo -root | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}')
[[ $scenario != ScoreViewer ]] || {
    # More lines than the viewer shows at once, the newest last.
    mkdir -p "$(dirname "$log")"
    for ((n = 1; n < 40; n++)); do
        printf '%s    Learner%d    %d.00 wpm\r\n' "$sample_date" "$n" $((20 + n))
    done >"$log"
    printf '%s    Tester    26.00 wpm\r\n' "$sample_date" >>"$log"
}

start_tutor
main=$(await_window "Keywright Typing Tutor") || fail "the main window did not appear"
expect_place "the main window" "$main" 5 100 674 470 666 -

case $scenario in
MainWindow)
    expect_whole_title "the main window" "$main"
    expect_whole "the main window" "Keywright Typing Tutor"
    echo "ok: the main window appeared captioned \"Keywright Typing Tutor\" at its place and size, every control whole"
    a11y keys || fail "the keyboard picture does not tell its keys apart"
    echo "ok: AT-SPI tells the keys of a pair apart and the home keys as home keys"
    ;;

PhraseTest)
    # Options > Phrases, File > Start, the phrase and the key that ends it.
    focus "$main"
    menu o p
    menu f s
    started=$(date +%s.%N)
    xdotool type --delay 25 "Now is the time for all good men to come to the aid of the party.  Now is the time for all good men to come to the aid of the party"
    xdotool key y
    ended=$(date +%s.%N)
    answer_box "Done." "$main"
    done_dialog=$(await_window "Done") || fail "the score entry dialog did not appear"
    expect_place "the score entry dialog" "$done_dialog" 196 128 257 163 249 136
    expect_whole_title "the score entry dialog" "$done_dialog"
    expect_whole "the score entry dialog" "Done"
    a11y labels || fail "the score entry labels do not name their fields"
    focus "$done_dialog"
    if [[ -n $input_method ]]; then
        # Composed: yamada in hiragana, converted to 山田, and Alt+O pressed while it is still
        # the input method's.
        name=山田
        keys ctrl+j y a m a d a space alt+o
    else
        name=Tester
        xdotool type --delay 20 "$name"
        keys Return
    fi
    await_gone "Done" || fail "the score entry dialog stayed open after OK"

    [[ -f $log ]] || fail "no score log after the result was kept"
    [[ $(wc -l <"$log") -eq $((older_lines + 1)) ]] ||
        fail "the score log does not hold the older log's $older_lines lines and one more"
    ((older_lines == 0)) || [[ $(head -n 1 "$log") == "$older_line" ]] ||
        fail "the score log does not begin with the older log's line"
    line=$(tail -n 1 "$log")
    pattern=$'^[0-9]{1,2}/[0-9]{1,2}/'$year"    $name    "$'([0-9]+\\.[0-9]{2}) wpm\r$'
    [[ $line =~ $pattern ]] || fail "the log line is not laid out as date, name, speed: $(cat -A "$log")"
    speed=${BASH_REMATCH[1]}
    # The speed is 1560 over the seconds the clock counted: no more than the time the typing
    # took, give or take the moments the tutor needs to take in the keys sent, and fewer where
    # a busy machine kept the clock from ticking on time.
    awk -v speed="$speed" -v from="$started" -v to="$ended" 'BEGIN {
        for (ticks = 1; ticks <= int(to - from) + 2; ticks++)
            if (ticks > 0 && sprintf("%.2f", 1560 / ticks + 1e-9) == speed) exit 0
        exit 1
    }' || fail "the speed $speed is not that of the $(awk -v a="$started" -v b="$ended" 'BEGIN{printf "%.1f", b-a}') seconds the test took"
    echo "ok: the phrase test kept one line in the score log ($log): ${line%$'\r'}"
    ;;

ScoreViewer)
    line_of() { sed -n "${1}p" "$log" | tr -d '\r'; }
    # Only the moves of the caret that the keys make are told, none as the viewer fills.
    ! $reads_accessibility || start_listening carets 5
    focus "$main"
    menu v s
    viewer=$(await_window "Typing Scores") || fail "View > Scores opened no window captioned \"Typing Scores\""
    expect_place "the score viewer" "$viewer" 200 104 435 300 427 273
    expect_whole_title "the score viewer" "$viewer"
    expect_whole "the score viewer" "Typing Scores"
    a11y scores "$(line_of 40)" || fail "the score viewer does not read its lines to a screen reader"
    echo "ok: View > Scores opened \"Typing Scores\" at its place and size, read as its lines"
    $reads_accessibility || { echo "passed: $scenario on the desktop \"$desktop\""; exit 0; }
    # The caret opens on the newest line; each key that moves it tells AT-SPI of the move, and
    # the line it reached is read there.
    a11y caret "$(line_of 40)" || fail "the viewer's caret did not open on the newest line"
    focus "$viewer"
    keys Up Up ctrl+Home Down ctrl+End
    heard carets || fail "the caret's moves were not told: $(tr '\n' '|' <"$work/carets")"
    heard=$(grep -v '^listening$' "$work/carets")
    wanted=$(printf '%s\n' "$(line_of 39)" "$(line_of 38)" "$(line_of 1)" "$(line_of 2)" "$(line_of 40)")
    [[ $heard == "$wanted" ]] || fail "the caret's moves reached $(tr '\n' '|' <<<"$heard") instead of $(tr '\n' '|' <<<"$wanted")"
    echo "ok: the viewer's caret opened on its newest line and AT-SPI was told of each move, to the line it reached"
    ;;

ErrorBox)
    # A score log that is refused (a FIFO stands in its place): View > Scores opens the viewer
    # and shows the error over the main window, which has the keyboard again once the box is
    # closed: its menu answers.
    mkdir -p "$(dirname "$log")" && mkfifo "$log"
    focus "$main"
    menu v s
    viewer=$(await_window "Typing Scores") || fail "View > Scores opened no window captioned \"Typing Scores\""
    answer_box "File access denied." "$main"
    if [[ $compositor == weston ]]; then
        # weston 10 gives the keyboard to a window of its choice: no program can ask for it.
        echo "ok: the error shows over the main window (weston chooses the window that has the keyboard next)"
    else
        a11y active "Keywright Typing Tutor" || fail "the main window did not have the keyboard again after the error"
        menu h a
        await_window "About" >/dev/null || fail "the main window's menu did not answer after the error"
        echo "ok: the error shows over the main window, which has the keyboard again once it closes"
    fi
    ;;

Composition)
    # か composed in the drill and committed by the input method as a click moves the focus to
    # a key of the keyboard picture is typed once and shown once: the window looks as it does
    # with か committed by Return and the same key clicked.
    focus "$main"
    menu o a
    # Started, composed (Anthy's hiragana mode is switched on once: Ctrl+J switches it off
    # again), committed by the keys given, and the key Q clicked.
    composed() {
        menu f s
        a11y focused Typing || fail "File > Start did not give the typing box the focus"
        keys "$@"
        local key
        key=$(a11y centre Q) || fail "no key Q to click"
        xdotool mousemove $key click 1
        a11y text Typing か || fail "the typing box does not hold か once"
    }
    composed ctrl+j k a Return
    import -window "$main" "$work/committed.png"
    composed k a
    # Whether the window looks as it did then; $shown is how many pixels differ.
    looks_committed() {
        import -window "$main" "$work/left.png"
        shown=$(compare -metric AE "$work/committed.png" "$work/left.png" null: 2>&1)
    }
    shown=""
    wait_until looks_committed
    [[ $shown == 0 ]] || fail "the typing box shows more than the か it holds ($shown pixels differ)"
    echo "ok: か composed and committed as the focus moves on is typed once and shown once"
    ;;

About)
    # Any X client may announce a frame for the window: one beyond reason, once the window has
    # been placed, moves nothing.
    if on_x; then
        placed=$(xwininfo -id "$main" | grep -E 'Absolute|Width|Height')
        xprop -id "$main" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS 2147483647,2147483647,2147483647,2147483647
    fi
    focus "$main"
    menu h a
    about=$(await_window "About") || fail "Help > About opened no window captioned \"About\""
    expect_place "the About dialog" "$about" c c 302 228 294 201
    expect_whole_title "the About dialog" "$about"
    expect_whole "the About dialog" "About"
    echo "ok: Help > About opened \"About\" at its place and size"
    ! on_x || [[ $(xwininfo -id "$main" | grep -E 'Absolute|Width|Height') == "$placed" ]] ||
        fail "the main window moved when another program announced a frame for it"
    ;;

AlphabetDrill)
    # Typed through, each of the 36 hints told to accessibility tools; the typing box then holds
    # the last key alone. A listener reads a hint back as it is told: where it lags behind, it
    # reads a later one, so each key waits until the hint that names it has been heard.
    keys_of_the_drill="a b c d e f g h i j k l m n o p q r s t u v w x y z 1 2 3 4 5 6 7 8 9 0"
    ! $reads_accessibility || start_listening hints 36
    focus "$main"
    menu o a
    menu f s
    if $reads_accessibility; then
        hint_heard() { grep -q "^${1^^} - Use " "$work/hints"; }
        for key in $keys_of_the_drill; do
            wait_until hint_heard "$key" || fail "the hint for the key $key was not told"
            xdotool key "$key"
        done
    else
        xdotool type --delay 15 "${keys_of_the_drill// /}"
    fi
    answer_box "Done" "$main"
    if $reads_accessibility; then
        heard hints || fail "the hint line's changes were not told: $(tr '\n' '|' <"$work/hints")"
        echo "ok: AT-SPI was told each new hint of the drill"
    fi
    on_x || { echo "passed: $scenario on the desktop \"$desktop\" (the clipboard is Wayland's)"; exit 0; }
    focus "$main"
    keys ctrl+a ctrl+c
    # The copy reaches the X clipboard once the tutor has taken it over, which Wine does a
    # while after the keys: until then the clipboard holds nothing.
    clipboard_filled() { typed=$(xclip -o -selection clipboard 2>/dev/null) && [[ -n $typed ]]; }
    typed=""
    wait_until clipboard_filled
    [[ $typed == "0" ]] || fail "after the drill the typing box holds \"$typed\" instead of \"0\""
    echo "ok: the alphabet drill ended with the typing box holding \"0\""
    ;;

Exit)
    # File > Exit ends the program with every window.
    focus "$main"
    menu f x
    wait_until process_ended "$tutor_pid" || fail "the tutor is still running after File > Exit"
    wait "$tutor_pid"
    code=$?
    tutor_pid=""
    [[ $code -eq 0 ]] || fail "the tutor ended with exit code $code"
    # The window manager takes the frames down as it learns of the end, a moment later.
    no_tutor_window() {
        local title
        for title in "Keywright Typing Tutor" "KeyWright Typing Tutor" "Done" "Typing Scores" "About"; do
            [[ -z $(windows_titled "$title") ]] || return 1
        done
    }
    ! on_x || wait_until no_tutor_window || fail "windows are left after File > Exit"
    echo "ok: File > Exit ended the tutor with exit code 0 and no window left"
    ;;

*)
    echo "unknown scenario: $scenario"
    exit 2
    ;;
esac
echo "passed: $scenario on the desktop \"$desktop\""
