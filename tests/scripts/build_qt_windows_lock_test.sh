#!/usr/bin/env bash
# Two runs of scripts/build-qt-windows.sh at once, against stand-ins of apt, dpkg, the compiler
# and CMake in an empty cache: the second run says that it waits, the first builds, and the
# second then reuses the first one's Qt, which was built once.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/build-qt-windows.sh

scratch=$(mktemp -d)
pids=()
finish() {
    exec 4>&- # a stand-in build still waiting for its release reads the end and leaves
    ((${#pids[@]} == 0)) || kill "${pids[@]}" 2>/dev/null || true
    wait
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    echo "FAILED: $*"
    echo "-- what the first run said:" && cat "$scratch/first.err" 2>/dev/null || true
    echo "-- the events, the second run's messages among them:"
    printf '%s\n' "${events[@]}"
    exit 1
}

# The stand-ins report on the events pipe; a stand-in build waits for a line on the release
# pipe. The test holds both pipes open at both ends, so that no one blocks on opening them.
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
--build) echo build >"$STANDIN_EVENTS"; read -r _ <"$STANDIN_RELEASE" ;;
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
events=()
next_event() {
    read -r -t 120 -u 3 event || fail "nothing happened for 120 s (waiting for $1)"
    events+=("$event")
}

"$script" >"$scratch/first.out" 2>"$scratch/first.err" &
pids+=($!)
next_event "the first run's build"
[[ $event == build ]] || fail "the first run did not build"

# The second run speaks on the events pipe: the first it says must be that it waits.
"$script" >"$scratch/second.out" 2>&3 &
pids+=($!)
next_event "the second run's first message"
[[ $event == *"waiting for another run"* ]] ||
    fail "the second run did not wait for the first one's build; it said: $event"

echo >&4 # the first run's build ends
wait "${pids[0]}" || fail "the first run failed"
wait "${pids[1]}" || fail "the second run failed"
pids=()
while read -r -t 0 -u 3; do next_event "the rest of the events"; done
for run in first second; do
    [[ $(tail -n 1 "$scratch/$run.out") == "$prefix" ]] || fail "the $run run printed no $prefix"
done
[[ -f $prefix/.complete ]] || fail "the Qt was not completed"
(($(printf '%s\n' "${events[@]}" | grep -c '^build$') == 1)) || fail "the Qt was built twice"
printf '%s\n' "${events[@]}" | grep -q "reusing $prefix" || fail "the second run did not reuse the Qt"
echo "the second run waited for the first one's build and reused its Qt"
