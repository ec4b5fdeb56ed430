# Sourced by the scripts that run the real tutor. x_session_start gives them an X server of
# their own on a free display, and a private home, data folder and runtime folder in a fresh
# folder, $x_session_work, with no session bus (Qt would start one of its own that outlives
# the run). A script keeps the tutor's process id in $tutor_pid; x_session_stop (for the
# cleanup that run_at_exit runs) ends the tutor and the server and removes the folder.
# x_session_start_window_manager adds openbox to the session, as a person's desktop has a
# window manager; x_session_start_accessibility a session bus and the accessibility bus that
# screen readers read, which a Qt program started afterwards joins;
# x_session_start_desktop_manager GNOME's or KDE's window manager instead of openbox;
# x_session_start_wayland a Wayland compositor (weston, or GNOME's or KDE's) in a window of the X
# server, on which Qt programs started afterwards show their windows through Wayland, taking the
# X server's input; x_session_start_input_method ibus with a Japanese engine.

# Seconds that a wait for what a program or a desktop does next may last: a busy machine may
# take long, and only a step that never comes waits this long.
patience=120

# wait_until [--while-running PID] COMMAND [ARGUMENT...]: runs the command every 50 ms until it
# succeeds; fails once the patience is out, or as soon as process PID (the one that was to bring
# about what is waited for) has ended. What the command prints on its last run is the answer.
wait_until() {
    local pid="" deadline=$((SECONDS + patience))
    if [[ $1 == --while-running ]]; then
        pid=$2
        shift 2
    fi
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        [[ -z $pid ]] || ! process_ended "$pid" || return 1
        sleep 0.05
    done
}

# Whether process $1 has ended: it is gone, or a zombie that nothing reaps (a process whose
# parent has gone before it stays so where the system's first process reaps no orphans).
process_ended() { [[ $(ps -o stat= -p "$1" 2>/dev/null) != [^Z]* ]]; }

tutor_pid=""
x_server_pid=""
x_window_manager_pid=""
x_session_bus_pid=""
x_accessibility_pid=""
x_compositor_pid=""
x_input_method_pid=""
x_session_work=""

# run_at_exit COMMAND: runs the command (the script's cleanup, which ends what it started) as the
# script exits, also where a signal ends it: TERM or INT, which stop it, or HUP, which a desktop
# test is sent where the ctest that started it has gone (ctest, ended by a signal, leaves its
# tests running). Its output went to that ctest: with HUP nothing more is written. Signals that
# come while the command runs are ignored, so that it runs to its end.
run_at_exit() {
    trap "trap '' TERM INT HUP; $1" EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    trap 'exec >/dev/null 2>&1; exit 129' HUP
}

# Ends a process this script started, by its id, and waits for it; never fails, so that a
# cleanup under `set -e` runs to its end.
stop_process() {
    [[ -n ${1:-} ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null && return 0
    # Not a child of this shell (a child's child, or a daemon): wait for its end.
    wait_until process_ended "$1" || true
}

# x_session_start [WIDTHxHEIGHT]: the screen's size, 1280x1024 unless given.
x_session_start() {
    local display display_fd
    x_session_work=$(mktemp -d)
    exec {display_fd}<> <(:)
    # -noreset: by default the server starts over when its last client leaves, and refuses
    # whoever connects meanwhile, as the window manager or the tutor may just after the check
    # below.
    Xvfb -displayfd "$display_fd" -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset \
        </dev/null >"$x_session_work/xvfb.log" 2>&1 &
    x_server_pid=$!
    if ! read -r -t "$patience" display <&"$display_fd"; then
        echo "Xvfb did not start: $(cat "$x_session_work/xvfb.log")"
        return 1
    fi
    export DISPLAY=:$display
    # The server names its display as it begins to listen; clients are taken once it answers.
    wait_until --while-running "$x_server_pid" xprop -root >/dev/null 2>&1 ||
        { echo "Xvfb does not answer: $(cat "$x_session_work/xvfb.log")"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$x_session_work/no-bus
    export HOME=$x_session_work/home XDG_DATA_HOME=$x_session_work/data
    export XDG_RUNTIME_DIR=$x_session_work/runtime
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# x_session_start_window_manager [POINTS]: starts openbox with its default settings, or with
# window titles of that many points (a taller title bar, as other desktops draw), and waits
# until it has started: it names itself on the root window long before, while it still reads
# its settings and takes over the windows already there, and a window mapped meanwhile may be
# left unmanaged (openbox takes the request in with its own events and then sleeps until the
# next event comes). It runs its startup command once it is done.
x_session_start_window_manager() {
    local config=() settings=$x_session_work/openbox-rc.xml
    if [[ -n ${1:-} ]]; then
        sed -E '/<font place="(Active|Inactive)Window">/,/<\/font>/ s|<size>[0-9]+</size>|<size>'"$1"'</size>|' \
            /etc/xdg/openbox/rc.xml >"$settings"
        config=(--config-file "$settings")
    fi
    openbox --sm-disable --startup "touch $x_session_work/openbox-started" "${config[@]}" \
        </dev/null >"$x_session_work/openbox.log" 2>&1 &
    x_window_manager_pid=$!
    wait_until --while-running "$x_window_manager_pid" test -e "$x_session_work/openbox-started" ||
        { echo "openbox did not start: $(cat "$x_session_work/openbox.log")"; return 1; }
}

# x_session_start_desktop_manager mutter|kwin: GNOME's or KDE's window manager on the X server,
# as those desktops run it, once it manages windows: until it has taken over the screen, a
# window mapped would be left unframed. Each needs the session bus
# (x_session_start_accessibility first). KWin, a Qt program itself, is kept off the
# accessibility bus and at its own scale.
x_session_start_desktop_manager() {
    local log=$x_session_work/$1.log
    case $1 in
    mutter) mutter --x11 --replace --sm-disable </dev/null >"$log" 2>&1 & ;;
    kwin)
        env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u QT_SCALE_FACTOR kwin_x11 --replace \
            </dev/null >"$log" 2>&1 &
        ;;
    esac
    x_window_manager_pid=$!
    x_session_await_frames "$1" || { echo "$1 did not start: $(cat "$log")"; return 1; }
}

# Waits until the window manager $1 frames a window: a probe window of its own shows, and is
# ended once the manager announces its frame.
x_session_await_frames() {
    local probe framed=0
    xmessage -name keywright-probe -timeout "$patience" "$1" </dev/null >/dev/null 2>&1 &
    probe=$!
    wait_until --while-running "$x_window_manager_pid" x_session_probe_framed || framed=$?
    stop_process "$probe"
    return "$framed"
}

# Whether the window manager has announced a frame for the probe window.
x_session_probe_framed() {
    local id
    for id in $(xdotool search --classname keywright-probe 2>/dev/null); do
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' && return 0
    done
    return 1
}

# x_session_start_wayland [weston|mutter|kwin [SOCKET]]: a Wayland compositor in a window of the
# X server, weston unless named: weston with its own shell, GNOME's mutter (which places the
# windows by its own rule) or KDE's KWin, as nested compositors run; Qt programs started
# afterwards show their windows through it, on its socket SOCKET (wayland-keywright unless
# named) in the session's runtime folder.
x_session_start_wayland() {
    local compositor=${1:-weston} socket=${2:-wayland-keywright} log
    log=$x_session_work/$compositor.log
    case $compositor in
    weston)
        # No X server of weston's own: the nested compositor is all a program sees.
        printf '[core]\nxwayland=false\n[shell]\npanel-position=none\n' >"$x_session_work/weston.ini"
        weston --config="$x_session_work/weston.ini" --backend=x11-backend.so --use-pixman \
            --socket="$socket" --width=1280 --height=1024 </dev/null >"$log" 2>&1 &
        ;;
    mutter)
        MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x900 mutter --nested --wayland --no-x11 \
            --wayland-display "$socket" </dev/null >"$log" 2>&1 &
        ;;
    kwin)
        # Debian's kwin_wayland may raise its own limits (cap_sys_resource), which a container
        # refuses it: a copy without the capability runs. It must keep its name.
        mkdir -p "$x_session_work/kwin" && cp /usr/bin/kwin_wayland "$x_session_work/kwin/kwin_wayland"
        env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u QT_SCALE_FACTOR KWIN_COMPOSE=Q \
            "$x_session_work/kwin/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" \
            --width 1280 --height 1024 </dev/null >"$log" 2>&1 &
        ;;
    esac
    x_compositor_pid=$!
    wait_until --while-running "$x_compositor_pid" test -S "$XDG_RUNTIME_DIR/$socket" ||
        { echo "$compositor did not start: $(cat "$log")"; return 1; }
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
}

# x_session_start_input_method: the ibus input method with its Japanese engine, Anthy, which Qt
# programs started afterwards type through; needs the session bus. Anthy starts in Latin mode,
# where each key is typed at once; Ctrl+J composes hiragana, Space converts, Return commits.
x_session_start_input_method() {
    # ibus-anthy runs on the system's own Python, which has its bindings. The daemon ends with
    # the shell that started it unless it runs on its own (--daemonize): it says its process id
    # in the address it leaves for its clients, where an earlier daemon's is left too.
    rm -f "$HOME"/.config/ibus/bus/*
    PATH=/usr/bin:$PATH ibus-daemon --daemonize --replace --xim </dev/null \
        >"$x_session_work/ibus.log" 2>&1
    wait_until x_session_anthy_chosen ||
        { echo "ibus did not start with Anthy: $(cat "$x_session_work/ibus.log")"; return 1; }
    export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus
}

# Whether the ibus daemon runs with Anthy for its engine, which it is given once the daemon has
# chosen its first engine: Anthy chosen before then takes no keys to switch its mode.
x_session_anthy_chosen() {
    local address
    for address in "$HOME"/.config/ibus/bus/*; do
        [[ -f $address ]] && x_input_method_pid=$(sed -n 's/^IBUS_DAEMON_PID=//p' "$address")
    done
    [[ -n $x_input_method_pid ]] && ibus engine >/dev/null 2>&1 || return 1
    ibus engine anthy >/dev/null 2>&1
    [[ $(ibus engine 2>/dev/null) == anthy ]]
}

# Ends a process this script started and, first, every process it started in turn (the
# accessibility bus launcher starts a bus of its own, which starts the registry), by their ids.
stop_process_tree() {
    [[ -n ${1:-} ]] || return 0
    local child
    for child in $(pgrep -P "$1" 2>/dev/null); do
        stop_process_tree "$child"
        kill "$child" 2>/dev/null || true
    done
    stop_process "$1"
}

x_session_start_accessibility() {
    local address_fd address
    exec {address_fd}<> <(:)
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$x_session_work/session-bus" \
        --print-address="$address_fd" </dev/null >"$x_session_work/dbus.log" 2>&1 &
    x_session_bus_pid=$!
    if ! read -r -t "$patience" address <&"$address_fd"; then
        echo "no session bus: $(cat "$x_session_work/dbus.log")"
        return 1
    fi
    export DBUS_SESSION_BUS_ADDRESS=$address
    /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$x_session_work/at-spi.log" 2>&1 &
    x_accessibility_pid=$!
    wait_until --while-running "$x_accessibility_pid" dbus-send --session --print-reply \
        --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
        { echo "no accessibility bus: $(cat "$x_session_work/at-spi.log")"; return 1; }
    # Qt joins the accessibility bus only when asked to, as a screen reader would ask.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

x_session_stop() {
    stop_process "$tutor_pid"
    stop_process_tree "$x_input_method_pid"
    stop_process_tree "$x_accessibility_pid"
    stop_process_tree "$x_session_bus_pid"
    stop_process_tree "$x_compositor_pid"
    stop_process "$x_window_manager_pid"
    stop_process "$x_server_pid"
    tutor_pid="" x_accessibility_pid="" x_session_bus_pid="" x_window_manager_pid="" x_server_pid=""
    x_compositor_pid="" x_input_method_pid=""
    [[ -z $x_session_work ]] || rm -rf "$x_session_work"
    x_session_work=""
}
