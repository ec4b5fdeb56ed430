# Sourced by the scripts that run the real tutor. x_session_start gives them an X server of
# their own on a free display, and a private home, data folder and runtime folder in a fresh
# folder, $x_session_work, with no session bus (Qt would start one of its own that outlives
# the run). A script keeps the tutor's process id in $tutor_pid; x_session_stop (for the EXIT
# trap) ends the tutor and the server and removes the folder. x_session_start_window_manager
# adds openbox to the session, as a person's desktop has a window manager.

tutor_pid=""
x_server_pid=""
x_window_manager_pid=""
x_session_work=""

# Ends a process this script started, by its id, and waits for it; never fails, so that a
# cleanup under `set -e` runs to its end.
stop_process() {
    [[ -n ${1:-} ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

x_session_start() {
    local display display_fd
    x_session_work=$(mktemp -d)
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$x_session_work/xvfb.log" 2>&1 &
    x_server_pid=$!
    if ! read -r -t 10 display <&"$display_fd"; then
        echo "Xvfb did not start: $(cat "$x_session_work/xvfb.log")"
        return 1
    fi
    export DISPLAY=:$display
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$x_session_work/no-bus
    export HOME=$x_session_work/home XDG_DATA_HOME=$x_session_work/data
    export XDG_RUNTIME_DIR=$x_session_work/runtime
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts openbox with its default settings and waits up to ten seconds until it manages the
# screen (it then names itself on the root window).
x_session_start_window_manager() {
    openbox --sm-disable >"$x_session_work/openbox.log" 2>&1 &
    x_window_manager_pid=$!
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "openbox did not start: $(cat "$x_session_work/openbox.log")"
    return 1
}

x_session_stop() {
    stop_process "$tutor_pid"
    stop_process "$x_window_manager_pid"
    stop_process "$x_server_pid"
    tutor_pid="" x_window_manager_pid="" x_server_pid=""
    [[ -z $x_session_work ]] || rm -rf "$x_session_work"
    x_session_work=""
}
