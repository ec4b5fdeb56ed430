#!/usr/bin/env bash
# Builds scorelog/ and runtime/ with their suites as Windows programs (build/windows) and runs
# them under Wine, headless. Where mingw-w64 or Wine is missing, says so and skips.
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

cmake --preset windows >/dev/null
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
