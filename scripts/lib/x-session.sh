# Sourced by the scripts that run the real tutor. x_session_start gives them an X server of
# their own on a free display, and a private home, data folder and runtime folder in a fresh
# folder, $x_session_work, with no session bus (Qt would start one of its own that outlives
# the run). A script keeps the tutor's process id in $tutor_pid; x_session_stop (for the EXIT
# trap) ends the tutor and the server and removes the folder. x_session_start_window_manager
# adds openbox to the session, as a person's desktop has a window manager;
# x_session_start_accessibility a session bus and the accessibility bus that screen readers
# read, which a Qt program started afterwards joins; x_session_start_wayland the weston
# compositor in a window of the X server, on which Qt programs started afterwards show their
# windows through Wayland, taking the X server's input. x_session_save writes the session to a
# file that another script sources to use it, and to end it with x_session_stop.
# x_session_start_desktop_manager starts GNOME's or KDE's window manager instead of openbox, and
# x_session_start_wayland names the compositor: weston, or GNOME's or KDE's;
# x_session_start_input_method adds ibus with a Japanese engine.

# Seconds that a wait for what a program or a desktop does next may last: a busy machine may
# take long, and only a step that never comes waits this long.
patience=120

tutor_pid=""
x_server_pid=""
x_window_manager_pid=""
x_session_bus_pid=""
x_accessibility_pid=""
x_compositor_pid=""
x_input_method_pid=""
x_session_work=""

# Ends a process this script started, by its id, and waits for it; never fails, so that a
# cleanup under `set -e` runs to its end.
stop_process() {
    [[ -n ${1:-} ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null && return 0
    # Not a child of this shell (a saved session's): wait for its end, which leaves it a zombie
    # where no process reaps what its parent left.
    local tries
    for ((tries = 0; tries < patience * 20; tries++)); do
        [[ $(ps -o stat= -p "$1" 2>/dev/null) == [^Z]* ]] || return 0
        sleep 0.05
    done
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
    local tries
    for ((tries = 0; tries < patience * 20; tries++)); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.05
    done
    xprop -root >/dev/null 2>&1 || { echo "Xvfb does not answer: $(cat "$x_session_work/xvfb.log")"; return 1; }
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
    local tries
    for ((tries = 0; tries < patience * 20; tries++)); do
        [[ -e $x_session_work/openbox-started ]] && return 0
        kill -0 "$x_window_manager_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "openbox did not start: $(cat "$x_session_work/openbox.log")"
    return 1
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
    local probe tries id framed=false
    xmessage -name keywright-probe -timeout "$patience" "$1" </dev/null >/dev/null 2>&1 &
    probe=$!
    for ((tries = 0; tries < patience * 20; tries++)); do
        kill -0 "$x_window_manager_pid" 2>/dev/null || break
        for id in $(xdotool search --classname keywright-probe 2>/dev/null); do
            xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' && framed=true
        done
        $framed && break
        sleep 0.05
    done
    stop_process "$probe"
    $framed
}

# x_session_start_wayland [weston|mutter|kwin]: a Wayland compositor in a window of the X
# server, weston unless named: weston with its own shell, GNOME's mutter (which places the
# windows by its own rule) or KDE's KWin, as nested compositors run; Qt programs started
# afterwards show their windows through it.
x_session_start_wayland() {
    local tries compositor=${1:-weston} log
    log=$x_session_work/$compositor.log
    case $compositor in
    weston)
        printf '[core]\nxwayland=false\n[shell]\npanel-position=none\n' >"$x_session_work/weston.ini"
        weston --config="$x_session_work/weston.ini" --backend=x11-backend.so --use-pixman \
            --socket=wayland-keywright --width=1280 --height=1024 </dev/null >"$log" 2>&1 &
        ;;
    mutter)
        MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x900 mutter --nested --wayland --no-x11 \
            --wayland-display wayland-keywright </dev/null >"$log" 2>&1 &
        ;;
    kwin)
        # Debian's kwin_wayland may raise its own limits (cap_sys_resource), which a container
        # refuses it: a copy without the capability runs. It must keep its name.
        mkdir -p "$x_session_work/kwin" && cp /usr/bin/kwin_wayland "$x_session_work/kwin/kwin_wayland"
        env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u QT_SCALE_FACTOR KWIN_COMPOSE=Q \
            "$x_session_work/kwin/kwin_wayland" --x11-display "$DISPLAY" --socket wayland-keywright \
            --width 1280 --height 1024 </dev/null >"$log" 2>&1 &
        ;;
    esac
    x_compositor_pid=$!
    for ((tries = 0; tries < patience * 20; tries++)); do
        if [[ -S $XDG_RUNTIME_DIR/wayland-keywright ]]; then
            export WAYLAND_DISPLAY=wayland-keywright QT_QPA_PLATFORM=wayland
            return 0
        fi
        kill -0 "$x_compositor_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "$compositor did not start: $(cat "$log")"
    return 1
}

# x_session_start_input_method: the ibus input method with its Japanese engine, Anthy, which Qt
# programs started afterwards type through; needs the session bus. Anthy starts in Latin mode,
# where each key is typed at once; Ctrl+J composes hiragana, Space converts, Return commits.
x_session_start_input_method() {
    local tries address
    # ibus-anthy runs on the system's own Python, which has its bindings. The daemon ends with
    # the shell that started it unless it runs on its own (--daemonize): it says its process id
    # in the address it leaves for its clients, where an earlier daemon's is left too.
    rm -f "$HOME"/.config/ibus/bus/*
    PATH=/usr/bin:$PATH ibus-daemon --daemonize --replace --xim </dev/null \
        >"$x_session_work/ibus.log" 2>&1
    # The daemon is ready once it has chosen its first engine; Anthy chosen before then takes no
    # keys to switch its mode.
    for ((tries = 0; tries < patience * 20; tries++)); do
        for address in "$HOME"/.config/ibus/bus/*; do
            [[ -f $address ]] && x_input_method_pid=$(sed -n 's/^IBUS_DAEMON_PID=//p' "$address")
        done
        if [[ -n $x_input_method_pid ]] && ibus engine >/dev/null 2>&1; then
            ibus engine anthy >/dev/null 2>&1
            if [[ $(ibus engine 2>/dev/null) == anthy ]]; then
                export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus
                return 0
            fi
        fi
        sleep 0.05
    done
    echo "ibus did not start with Anthy: $(cat "$x_session_work/ibus.log")"
    return 1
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
    local address_fd address tries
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
    for ((tries = 0; tries < patience * 20; tries++)); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.05
    done
    # Qt joins the accessibility bus only when asked to, as a screen reader would ask.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The session's processes, folders and settings, for `source`: a script that sources the file
# uses the session and can end it, while the script that started it has ended.
x_session_save() {
    {
        echo "unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY QT_IM_MODULE XMODIFIERS"
        declare -p x_server_pid x_window_manager_pid x_session_bus_pid x_accessibility_pid \
            x_compositor_pid x_input_method_pid x_session_work
        export -p | grep -E '^declare -x (DISPLAY|DBUS_SESSION_BUS_ADDRESS|HOME|XDG_[A-Z_]+|QT_[A-Z_]+|WAYLAND_DISPLAY|XMODIFIERS|WINE[A-Z_]*)='
    } >"$1"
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
