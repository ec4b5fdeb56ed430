#!/usr/bin/env bash
# Installs the Debian packages that the tutor needs, with apt-get as root and through sudo
# otherwise, and any named on the command line. Does nothing when all of them are present.
#
#   scripts/install-deps.sh [--for start|test] [PACKAGE...]
#
# --for start: only what building and running the tutor needs (scripts/start.sh).
# --for test, the default: also everything the test command uses. The tools of the Windows
# build are wanted, not needed: where they cannot be installed, their suites are skipped
# (scripts/test-windows.sh says so).
set -euo pipefail

purpose=test
if [[ ${1:-} == --for ]]; then
    purpose=${2:?"--for takes start or test"}
    shift 2
fi
[[ $purpose == start || $purpose == test ]] || { echo "--for takes start or test" >&2; exit 2; }

start_packages=(
    g++ cmake ninja-build             # the compiler and the build
    qt6-base-dev libgl-dev            # Qt 6 Widgets and what its CMake files look for
    pkgconf libxcb1-dev               # the X library, which reads a window manager's frames
    fonts-dejavu-core                 # the face that stands in for the layouts' font
)
test_packages=(
    clang libclang-rt-14-dev          # libFuzzer and the sanitizers' runtime for clang
    libgtest-dev libbenchmark-dev     # GoogleTest and Google Benchmark
    xvfb xdotool xclip                # a real X server, keyboard and clipboard for the end-to-end test
    x11-utils openbox imagemagick     # window geometry, a window manager, title widths for it
    x11-xserver-utils                 # xrdb: a desktop's dots per inch (Xft.dpi)
    libglib2.0-bin gsettings-desktop-schemas  # GNOME's settings, which name its title font
    weston qt6-wayland                # a Wayland compositor nested in the X server, Qt's Wayland platform
    dbus-daemon dbus-bin procps at-spi2-core python3-pyatspi  # reading the tutor through AT-SPI
    orca speech-dispatcher            # hearing the tutor through a screen reader
    desktop-file-utils appstream dpkg-dev  # checking and packaging the desktop program
    file                              # CPack's Debian generator reads the binary's dependencies with it
    lintian                           # Debian's checker of the package
    groff-base man-db                 # rendering the manual page, with its warnings
)
# GNOME's and KDE's window managers, and an input method with a Japanese engine, without what
# they recommend: their desktops' fonts among it (fonts-noto-core would take the place of the
# machine's "sans", which the tests measure), sound, and hundreds of packages besides.
desktop_packages=(
    mutter                            # GNOME's window manager and Wayland compositor
    kwin-x11 kwin-wayland kwin-style-breeze  # KDE's, and the frame it draws
    ibus ibus-anthy                   # an input method and its Japanese engine
)
windows_packages=(
    g++-mingw-w64-x86-64-posix        # the compiler for Windows programs
    wine64 wine                       # runs them, headless
    googletest                        # GoogleTest's sources, built for Windows
    nsis python3                      # the installer, and the program's icon file for it
    e2fsprogs                         # chattr: a Windows directory that refuses, as for a standard user
)
packages=("${start_packages[@]}" "$@")
apt_options=()
if [[ $purpose == test ]]; then
    packages+=("${test_packages[@]}")
else
    # What these merely recommend (systemd, Perl and Python, Mesa's drivers, the GTK theme for
    # Qt, manual pages) neither builds nor runs the tutor: about a quarter of the size.
    apt_options=(--no-install-recommends)
    windows_packages=()
    desktop_packages=()
fi

missing_of() {
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ $status == "install ok installed" ]] || echo "$package"
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t windows_missing < <(missing_of "${windows_packages[@]}")
mapfile -t desktop_missing < <(missing_of "${desktop_packages[@]}")
((${#missing[@]} + ${#windows_missing[@]} + ${#desktop_missing[@]} == 0)) && exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
install() {
    echo "Installing: $*"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${apt_options[@]}" "$@"
}
"${as_root[@]}" apt-get update -q
((${#missing[@]} == 0)) || install "${missing[@]}"
((${#desktop_missing[@]} == 0)) || install --no-install-recommends "${desktop_missing[@]}"
if ((${#windows_missing[@]} > 0)) && ! install "${windows_missing[@]}"; then
    echo "Could not install ${windows_missing[*]}: the Windows suites will be skipped" >&2
fi
