#!/usr/bin/env bash
# Builds a static Qt for Windows x86-64 (mingw-w64) from Debian's qt6-base sources and installs it
# into a per-user cache, keyed by the Qt version and the configure options; prints the prefix on
# its last line. A finished cache is reused at once. Stopping and starting again resumes the build.
# Beside Qt, the prefix holds attributions.json: the bundled parts of others that the build took
# into each object file, with their licences' texts from the sources.
#
#   scripts/build-qt-windows.sh            build (or reuse) and print the prefix
#   scripts/build-qt-windows.sh --prefix   print the prefix only (built or not)
#
# Exits with 3 where the sources cannot be had (no host Qt to match, or no way to fetch them),
# with 1 where the build fails.
#
# The sources come through apt with a configuration of its own (scripts/lib/debian-source.sh):
# the system's apt sources are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."

# The host Qt gives the build its tools (moc, rcc, uic): the sources must be of the same version.
version=$(dpkg-query -W -f '${Version}' qt6-base-dev 2>/dev/null || true)
if [[ -z $version ]]; then
    echo "Qt for Windows: the host Qt (qt6-base-dev) is not installed" >&2
    exit 3
fi
upstream=${version%%+*}
upstream=${upstream#*:}

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_static_runtime=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_testlib=ON
    -DFEATURE_gui=ON
    -DFEATURE_widgets=ON
    # Debian's +dfsg tarball lacks src/3rdparty/wintab.
    -DFEATURE_tabletevent=OFF
    # FEATURE_opengl=OFF would leave dynamic GL on.
    -DINPUT_opengl=no
    # Without Direct2D the DirectWrite 3 font database is left unlinked.
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
    # The offscreen platform plugin, which the tests use, is built only with FreeType.
    -DFEATURE_freetype=ON
)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)
# The last line names what the prefix holds beside Qt: the record of its bundled parts.
key=$(printf '%s\n' "$version" "$compiler" "${options[@]}" "with attributions.json" | sha256sum |
    cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/keywright
prefix=$cache/qt-$upstream-mingw-$key

if [[ ${1:-} == --prefix ]]; then
    echo "$prefix"
    exit 0
fi
# The stamp is written last: a prefix without it is an install that was stopped.
reuse_finished() {
    [[ -f $prefix/.complete ]] || return 0
    echo "Qt for Windows: reusing $prefix" >&2
    echo "$prefix"
    exit 0
}
reuse_finished

# One build of a prefix at a time (two checkouts, or tests beside a benchmark): a second run
# waits for the first and then reuses its Qt, or resumes the build where the first stopped. The
# build's own processes hold the lock too, as long as they live.
mkdir -p "$cache"
exec 9>"$prefix.lock"
if ! flock -n 9; then
    echo "Qt for Windows: waiting for another run that builds $prefix (it holds $prefix.lock)" >&2
    flock 9
fi
reuse_finished

started=$SECONDS
say() { echo "Qt for Windows [$((SECONDS - started)) s]: $*" >&2; }
work=$prefix.work
mkdir -p "$work"

# The sources: Debian's orig tarball of the host Qt's version (Debian's patches are not needed).
source scripts/lib/debian-source.sh
if [[ ! -f $work/sources ]]; then
    say "fetching and unpacking qt6-base $version"
    debian_source qt6-base "$version" "$work" >"$work/sources.partial" || {
        say "the sources of qt6-base $version could not be fetched"
        exit 3
    }
    mv "$work/sources.partial" "$work/sources"
fi
source_dir=$(cat "$work/sources")

# The compilers alone, without the project's -static and Wine emulator: Qt builds libraries only.
toolchain=$PWD/cmake/mingw-w64-compilers.cmake

build_dir=$work/build
if [[ ! -f $build_dir/build.ninja ]]; then
    say "configuring"
    cmake -G Ninja -S "$source_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
        {
            tail -n 40 "$work/configure.log" >&2
            exit 1
        }
fi
# A long build says how far it is every half minute, by the build tool's own count of its
# steps, so that a small machine's 25 minutes are not taken for a hang.
say "building (the README says how long it takes)"
cmake --build "$build_dir" >"$work/build.log" 2>&1 &
build=$!
while timeout "${KEYWRIGHT_PROGRESS_SECONDS:-30}" tail --pid="$build" -f /dev/null 9>&-; (($? == 124)); do
    step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/build.log" | tail -n 1 | tr -d '[]') || true
    if [[ -n $step ]]; then
        say "building: step ${step%/*} of ${step#*/}"
    else
        say "building: starting"
    fi
done
wait "$build" || {
    tail -n 40 "$work/build.log" >&2
    exit 1
}
say "installing"
cmake --install "$build_dir" >"$work/install.log" 2>&1 || {
    tail -n 20 "$work/install.log" >&2
    exit 1
}
# Which parts of others the build took into which of its object files, with their licences, for
# the notices of a program that links them (scripts/lib/qt-attributions.py).
say "recording the notices of the parts it bundles"
python3 scripts/lib/qt-attributions.py "$source_dir" "$build_dir" "$upstream" \
    "Debian's qt6-base $version source package" "$prefix/attributions.json" \
    2>"$work/attributions.log" || {
    tail -n 20 "$work/attributions.log" >&2
    exit 1
}
touch "$prefix/.complete"
# The build tree takes some 2 GB; the installed Qt 100 MB.
rm -rf "$work"
say "done: $prefix"
echo "$prefix"
