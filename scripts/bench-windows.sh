#!/usr/bin/env bash
# Runs the Windows program's benchmarks under Wine on an X server of its own: start-up (time to
# the main window mapped, and resident memory) of keywright.exe beside bare Qt built with the
# same Qt, each stripped as the installer ships it, and the key-press benchmark beside a bare
# text box.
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
run_at_exit stop
x_session_start
wine_prefix=$x_session_work/wine
export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
# Wine's prefix and services are made before anything is timed, and stay up between the runs.
mkdir -p "$wine_prefix"
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1

# The programs as the installer ships them, stripped: Wine maps a program's debug sections too,
# which would count 14 MB of the tutor's and 1 MB of each bare program's as memory.
stripped=$x_session_work/stripped
mkdir -p "$stripped"
for program in main/keywright.exe bench/bare_window.exe bench/bare_controls.exe; do
    x86_64-w64-mingw32-strip -o "$stripped/${program#*/}" "$windows/$program"
done

echo "== start-up under Wine"
build/default/bench/startup_bench "$stripped/keywright.exe" "$stripped/bare_window.exe" \
    "$stripped/bare_controls.exe" "${1:-7}"

echo "== key press under Wine"
wine "$windows/bench/keypress_bench.exe" --benchmark_filter=BM_KeyPress 2>&1 | tr -d '\r'
