#!/usr/bin/env bash
# Runs the Windows program's benchmarks under Wine on an X server of its own: start-up (time to
# the main window mapped, and resident memory) of keywright.exe beside bare Qt built with the
# same Qt, and the key-press benchmark beside a bare text box.
# Run after scripts/build.sh (the start-up benchmark watches the X server from Linux).
# Usage: scripts/bench-windows.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

qt_prefix=$(scripts/build-qt-windows.sh | tail -n 1)
benchmark_sources=$(scripts/fetch-benchmark-sources.sh | tail -n 1)
cmake --preset windows -DKEYWRIGHT_GUI=ON -DKEYWRIGHT_QT_PREFIX="$qt_prefix" \
    -DKEYWRIGHT_BENCHMARK_SOURCES="$benchmark_sources" >/dev/null
cmake --build --preset windows --target keywright bare_window bare_controls keypress_bench
windows=build/windows

source scripts/lib/x-session.sh
source scripts/lib/wine.sh
wine_prefix=""
stop() {
    [[ -z $wine_prefix ]] || WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
    x_session_stop
}
trap stop EXIT
x_session_start
wine_prefix=$x_session_work/wine
export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
# Wine's prefix and services are made before anything is timed, and stay up between the runs.
mkdir -p "$wine_prefix"
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1

echo "== start-up under Wine"
build/default/bench/startup_bench "$windows/main/keywright.exe" "$windows/bench/bare_window.exe" \
    "$windows/bench/bare_controls.exe" "${1:-7}"

echo "== key press under Wine"
wine "$windows/bench/keypress_bench.exe" --benchmark_filter=BM_KeyPress 2>&1 | tr -d '\r'
