#!/usr/bin/env bash
# Builds the tutor and its suites as Windows programs (build/windows) and runs them under Wine,
# headless, the program itself driven end to end. The Qt for Windows is built the first time
# (scripts/build-qt-windows.sh; the README says how long it takes) and reused after. Where
# mingw-w64 or Wine is missing, says so and skips; where Qt's sources cannot be had, builds and
# tests the score log and run-time alone and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in x86_64-w64-mingw32-g++-posix wine wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "Windows suites SKIPPED: $tool is not installed (mingw-w64 and Wine could not be had)"
        exit 0
    fi
done
if [[ ! -f /usr/src/googletest/CMakeLists.txt ]]; then
    echo "Windows suites SKIPPED: GoogleTest's sources (package googletest) are not installed"
    exit 0
fi

# Only sources that cannot be had skip the windows; a Qt that fails to build fails the test.
gui=true
qt_prefix=$(scripts/build-qt-windows.sh | tail -n 1) || case $? in
    3) gui=false ;;
    *) echo "FAILED: Qt for Windows could not be built"; exit 1 ;;
esac
if $gui; then
    cmake --preset windows -DKEYWRIGHT_GUI=ON -DKEYWRIGHT_QT_PREFIX="$qt_prefix" >/dev/null
else
    echo "Windows program and window suites SKIPPED: Qt's sources could not be had"
    cmake --preset windows -DKEYWRIGHT_GUI=OFF >/dev/null
fi
cmake --build --preset windows

# The Wine prefix the toolchain gives the tests. Its server and services would leave 15 s after
# the last test; they are ended at once instead, also when a test fails, so that nothing of this
# run is left behind.
export WINEPREFIX=$PWD/build/windows/wine-prefix
trap 'WINEDEBUG=-all wineserver -k 2>/dev/null || true' EXIT

# Wine serves every program through its one server process: more than four at once only queue.
jobs=$(nproc)
((jobs <= 4)) || jobs=4
ctest --preset windows --parallel "$jobs"

if $gui; then
    echo "== the Windows installer under Wine"
    scripts/check-installer-windows.sh
fi
