# Sourced by the scripts that run the real tutor: an X server of its own on a free display,
# and a private home, data folder and runtime folder under $1, with no session bus (Qt would
# start one of its own that outlives the run). Sets DISPLAY and x_server_pid; x_session_stop
# ends the server, and stop_process any other process a script started.

x_session_start() {
    local work=$1 display display_fd
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    x_server_pid=$!
    if ! read -r -t 10 display <&"$display_fd"; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")"
        return 1
    fi
    export DISPLAY=:$display
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
    export HOME=$work/home XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# Ends a process this script started, by its id, and waits for it; never fails, so that a
# cleanup under `set -e` runs to its end.
stop_process() {
    [[ -n ${1:-} ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

x_session_stop() {
    stop_process "${x_server_pid:-}"
    x_server_pid=""
}
