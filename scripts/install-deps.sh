#!/usr/bin/env bash
# Installs the Debian packages that building, starting and testing the tutor need, and any
# named on the command line, with apt-get as root and through sudo otherwise. Does nothing
# when all of them are present.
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
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
