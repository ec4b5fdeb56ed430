#!/usr/bin/env bash
# `cmake --preset windows` without KEYWRIGHT_QT_PREFIX, in a scratch build folder with a cache
# of its own (a fresh HOME):
#   windows_configure_test.sh none    no Qt in the cache: the error names the script to run
#                                     and the option to pass
#   windows_configure_test.sh cached  a finished Qt in the cache: configuring finds it there (a
#                                     stand-in Qt that reports where it was found)
set -euo pipefail
case=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "SKIPPED: mingw-w64 (x86_64-w64-mingw32-g++-posix) is not installed"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home
unset XDG_CACHE_HOME
mkdir -p "$HOME"
cd "$source_dir"
prefix=$(scripts/build-qt-windows.sh --prefix)
fail() {
    echo "FAILED: $*"
    echo "-- what configuring said:"
    cat "$scratch/configure.log"
    exit 1
}

if [[ $case == cached ]]; then
    standin=$prefix/lib/cmake/Qt6
    mkdir -p "$standin"
    echo 'set(PACKAGE_VERSION 6.4.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)' >"$standin/Qt6ConfigVersion.cmake"
    echo 'message(FATAL_ERROR "the stand-in Qt was found in ${CMAKE_CURRENT_LIST_DIR}")' \
        >"$standin/Qt6Config.cmake"
    touch "$prefix/.complete"
fi

# Either way configuring stops: for want of a Qt, or at the stand-in.
if cmake --preset windows -B "$scratch/build" -DKEYWRIGHT_TESTS=OFF -DKEYWRIGHT_BENCHMARKS=OFF \
    >"$scratch/configure.log" 2>&1; then
    fail "configuring went through"
fi
# CMake breaks long messages into lines.
said=$(tr -s ' \n' ' ' <"$scratch/configure.log")
case $case in
none)
    for needed in scripts/build-qt-windows.sh -DKEYWRIGHT_QT_PREFIX= "$prefix"; do
        [[ $said == *"$needed"* ]] || fail "the error does not name $needed"
    done
    echo "the error names scripts/build-qt-windows.sh, its cache and -DKEYWRIGHT_QT_PREFIX"
    ;;
cached)
    [[ $said == *"the stand-in Qt was found in $standin"* ]] ||
        fail "configuring did not look for Qt in the cache ($prefix)"
    echo "configuring found the Qt in the cache"
    ;;
esac
