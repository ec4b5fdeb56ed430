#!/usr/bin/env bash
# Runs a test program on Wayland: weston nested in an X server of its own, the program on Qt's
# Wayland platform with its protocol logged. With --expect PATTERN first, the run also fails
# unless the program sent a request matching PATTERN (an extended regular expression); with
# --frames-done, where the program ended a surface while the answer to a frame of it (the
# callback's done) was still awaited. Exits 77 (skipped) where no X server, weston or Qt's
# Wayland platform can be had.
#
#   under-weston.sh [--expect PATTERN | --frames-done] PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
expect="" frames_done=false
if [[ ${1:-} == --expect ]]; then
    expect=$2
    shift 2
elif [[ ${1:-} == --frames-done ]]; then
    frames_done=true
    shift
fi

# Whether every surface of protocol log $1 ended with no frame of it awaiting its answer; names
# each that did not.
every_frame_done() {
    local line callback ok=true
    local -A awaited # callback -> its surface
    while IFS= read -r line; do
        if [[ $line =~ '-> wl_surface@'([0-9]+)'.frame(new id wl_callback@'([0-9]+)')' ]]; then
            awaited[${BASH_REMATCH[2]}]=${BASH_REMATCH[1]}
        elif [[ $line =~ ' wl_callback@'([0-9]+)'.done(' ]]; then
            unset "awaited[${BASH_REMATCH[1]}]"
        elif [[ $line =~ '-> wl_surface@'([0-9]+)'.destroy()' ]]; then
            for callback in "${!awaited[@]}"; do
                [[ ${awaited[$callback]} == "${BASH_REMATCH[1]}" ]] || continue
                echo "FAILED: wl_surface@${BASH_REMATCH[1]} ended while its frame's answer (wl_callback@$callback) was awaited"
                ok=false
                unset "awaited[$callback]"
            done
        fi
    done <"$1"
    $ok
}
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
command -v weston >/dev/null || { echo "SKIPPED: weston is not installed"; exit 77; }
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    { echo "SKIPPED: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

run_at_exit x_session_stop
x_session_start
x_session_start_wayland weston wayland-tests || exit 1

protocol=$x_session_work/protocol.log
status=0
WAYLAND_DEBUG=1 "$@" 2>"$protocol" || status=$?
grep -v '^\[' "$protocol" || true # what the program said beside the protocol
if [[ -n $expect ]] && ! grep -Eq -- "$expect" "$protocol"; then
    echo "FAILED: the program sent no request matching $expect"
    exit 1
fi
! $frames_done || every_frame_done "$protocol" || exit 1
exit "$status"
