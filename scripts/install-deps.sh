#!/usr/bin/env bash
# Installs the Debian packages that building, starting and testing the tutor need, and any
# named on the command line, with apt-get as root and through sudo otherwise. Does nothing
# when all of them are present. The tools of the Windows build are wanted, not needed: where
# they cannot be installed, their suites are skipped (scripts/test-windows.sh says so).
set -euo pipefail

packages=(
    g++ cmake ninja-build             # the compiler and the build
    clang libclang-rt-14-dev          # libFuzzer and the sanitizers' runtime for clang
    qt6-base-dev libgl-dev            # Qt 6 Widgets and what its CMake files look for
    libgtest-dev libbenchmark-dev     # GoogleTest and Google Benchmark
    libxcb1-dev                       # the start-up benchmark watches the X server
    xvfb xdotool xclip                # a real X server, keyboard and clipboard for the end-to-end test
    fonts-dejavu-core                 # the face that stands in for the layouts' font
    desktop-file-utils appstream dpkg-dev  # checking and packaging the desktop program
    file                              # CPack's Debian generator reads the binary's dependencies with it
    "$@"
)
windows_packages=(
    g++-mingw-w64-x86-64-posix        # the compiler for Windows programs
    wine64 wine                       # runs them, headless
    googletest                        # GoogleTest's sources, built for Windows
    nsis python3                      # the installer, and the program's icon file for it
)

missing_of() {
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ $status == "install ok installed" ]] || echo "$package"
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t windows_missing < <(missing_of "${windows_packages[@]}")
((${#missing[@]} + ${#windows_missing[@]} == 0)) && exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
install() {
    echo "Installing: $*"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@"
}
"${as_root[@]}" apt-get update -q
((${#missing[@]} == 0)) || install "${missing[@]}"
if ((${#windows_missing[@]} > 0)) && ! install "${windows_missing[@]}"; then
    echo "Could not install ${windows_missing[*]}: the Windows suites will be skipped" >&2
fi
