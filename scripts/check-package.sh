#!/usr/bin/env bash
# Checks the tutor as a desktop program: what `cmake --install` puts in place passes the
# desktop entry and AppStream validators, and the Debian package installs, starts and is
# removed cleanly. Run after scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
stage=$(mktemp -d)
tutor_pid=""
source scripts/lib/x-session.sh # for stop_process
cleanup() {
    stop_process "$tutor_pid"
    rm -rf "$stage"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$stage/usr" >/dev/null
for file in usr/bin/keywright usr/share/applications/org.example.keywright.desktop \
    usr/share/metainfo/org.example.keywright.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/keywright.png usr/share/icons/hicolor/128x128/apps/keywright.png; do
    [[ -f $stage/$file ]] || { echo "FAILED: cmake --install did not put /$file in place"; exit 1; }
done
desktop-file-validate "$stage/usr/share/applications/org.example.keywright.desktop"
appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/org.example.keywright.metainfo.xml"
echo "ok: the installed desktop entry and AppStream file validate"

# CPack speaks at length even when all is well: its words are shown only when it fails.
if ! (cd "$build" && cpack -G DEB >"$stage/cpack.log" 2>&1); then
    echo "FAILED: cpack could not build the Debian package:"; cat "$stage/cpack.log"; exit 1
fi
package=$(ls "$build"/keywright_*.deb)
echo "ok: built $package"

as_root=()
if ((EUID != 0)); then
    if ! sudo -n true 2>/dev/null; then
        echo "SKIPPED: installing the package needs root or sudo without a password"
        exit 0
    fi
    as_root=(sudo)
fi
if dpkg-query -W -f='${Status}' keywright 2>/dev/null | grep -q "install ok installed"; then
    echo "SKIPPED: a keywright package is installed on this machine already; it is left alone"
    exit 0
fi
"${as_root[@]}" dpkg -i "$package" >/dev/null
# The installed binary starts and keeps running until it is ended.
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=$stage/data HOME=$stage /usr/bin/keywright >"$stage/run.log" 2>&1 &
tutor_pid=$!
sleep 1
if ! kill -0 "$tutor_pid" 2>/dev/null; then
    "${as_root[@]}" dpkg -r keywright >/dev/null
    echo "FAILED: the installed keywright did not start:"; cat "$stage/run.log"; exit 1
fi
stop_process "$tutor_pid"
tutor_pid=""
"${as_root[@]}" dpkg -r keywright >/dev/null
if [[ -e /usr/bin/keywright || -e /usr/share/applications/org.example.keywright.desktop ]]; then
    echo "FAILED: removing the package left its files behind"; exit 1
fi
echo "ok: the package installed, its binary started, and it was removed cleanly"
