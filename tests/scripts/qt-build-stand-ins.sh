# Sourced by the tests of scripts/build-qt-windows.sh: stand-ins of apt, dpkg, the compiler and
# CMake in an empty cache (a scratch HOME), first on the PATH. The stand-ins report on the events
# pipe (fd 3); a stand-in build prints its first two of five steps, reports "build" and waits for
# a line on the release pipe (fd 4) before its last step. Both pipes are held open at both ends,
# so that no one blocks on opening them. Sets `script` (the script under test) and `prefix` (the
# Qt it builds); next_event WHAT reads the next event into `event`, fail MESSAGE ends the test
# with what the first run said, in $scratch/first.err, and the events seen.
set -euo pipefail
script=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/build-qt-windows.sh
source "$(dirname "$script")/lib/x-session.sh" # the patience of every test

scratch=$(mktemp -d)
pids=()
finish() {
    exec 4>&- # a stand-in build still waiting for its release reads the end and leaves
    ((${#pids[@]} == 0)) || kill "${pids[@]}" 2>/dev/null || true
    wait
    rm -rf "$scratch"
}
trap finish EXIT
events=()
fail() {
    echo "FAILED: $*"
    echo "-- what the first run said:" && cat "$scratch/first.err" 2>/dev/null || true
    echo "-- the events:"
    printf '%s\n' "${events[@]}"
    exit 1
}
next_event() {
    read -r -t "$patience" -u 3 event || fail "nothing happened for $patience s (waiting for $1)"
    events+=("$event")
}

mkfifo "$scratch/events" "$scratch/release"
exec 3<>"$scratch/events" 4<>"$scratch/release"
export HOME=$scratch/home STANDIN_EVENTS=$scratch/events STANDIN_RELEASE=$scratch/release
unset XDG_CACHE_HOME
bin=$scratch/bin
mkdir -p "$bin" "$HOME"
stand_in() {
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
stand_in dpkg-query 'echo 6.4.2+dfsg-1'
stand_in x86_64-w64-mingw32-g++-posix 'echo 12'
# apt-get source downloads an orig tarball into the current folder.
stand_in apt-get '
[[ " $* " == *" source "* ]] || exit 0
mkdir -p qtbase-src && tar -czf qt6-base_6.4.2+dfsg.orig.tar.gz qtbase-src'
stand_in cmake '
case $1 in
--build)
    printf "[1/5] Building C object one.obj\n[2/5] Building C object two.obj\n"
    echo build >"$STANDIN_EVENTS"
    read -r _ <"$STANDIN_RELEASE"
    printf "[5/5] Linking C static library five.a\n" ;;
--install) mkdir -p "$(cat "$2/prefix")" ;;
*)  while (($#)); do
        case $1 in
        -B) build=$2 ;;
        -DCMAKE_INSTALL_PREFIX=*) prefix=${1#*=} ;;
        esac
        shift
    done
    mkdir -p "$build" && echo "$prefix" >"$build/prefix" && touch "$build/build.ninja" ;;
esac'
export PATH=$bin:$PATH
prefix=$("$script" --prefix)
