#!/usr/bin/env bash
# Checks the tutor as a desktop program: what `cmake --install` puts in place passes the
# desktop entry and AppStream validators, every icon size is installed at its size, the manual
# page renders without a warning, the Debian package holds exactly those files and passes
# lintian with no error or warning, and it installs, starts and is removed cleanly. Run after
# scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
stage=$(mktemp -d)
tutor_pid=""
source scripts/lib/x-session.sh
cleanup() {
    x_session_stop
    rm -rf "$stage"
}
run_at_exit cleanup
fail() {
    echo "FAILED: $*"
    exit 1
}

cmake --install "$build" --prefix "$stage/usr" >/dev/null
desktop=usr/share/applications/org.example.keywright.desktop
metainfo=usr/share/metainfo/org.example.keywright.metainfo.xml
manual=usr/share/man/man1/keywright.1.gz
for file in usr/bin/keywright $desktop $metainfo $manual usr/share/doc/keywright/copyright \
    usr/share/doc/keywright/changelog.gz usr/share/icons/hicolor/scalable/apps/keywright.svg; do
    [[ -f $stage/$file ]] || fail "cmake --install did not put /$file in place"
done
desktop-file-validate "$stage/$desktop"
appstreamcli validate --no-net --pedantic "$stage/$metainfo"
echo "ok: the installed desktop entry and AppStream file validate"

# Each rendering of the icon in the tree is installed under its size, and is that size.
for png in data/icons/keywright-*.png; do
    size=${png##*-} size=${size%.png}
    installed=$stage/usr/share/icons/hicolor/${size}x${size}/apps/keywright.png
    [[ -f $installed ]] || fail "the ${size} x ${size} icon is not installed"
    file "$installed" | grep -q "PNG image data, $size x $size," ||
        fail "the ${size} x ${size} icon is $(file -b "$installed")"
done
echo "ok: the icon is installed at $(ls data/icons/keywright-*.png | wc -l) sizes and as a drawing"

# The manual page renders without a word from groff or man.
said=$( (zcat "$stage/$manual" | groff -ww -man -z) 2>&1)
[[ -z $said ]] || fail "groff warns about the manual page:"$'\n'"$said"
said=$(MANWIDTH=80 man --warnings -l "$stage/$manual" 2>&1 >/dev/null)
[[ -z $said ]] || fail "man warns about the manual page:"$'\n'"$said"
echo "ok: the manual page renders without warnings"

# CPack speaks at length even when all is well: its words are shown only when it fails.
if ! (cd "$build" && cpack -G DEB >"$stage/cpack.log" 2>&1); then
    cat "$stage/cpack.log"
    fail "cpack could not build the Debian package (its words above)"
fi
package=$(ls "$build"/keywright_*.deb)
echo "ok: built $package"

# The package holds what the install puts in place, nothing more or less.
diff <(cd "$stage" && find usr -type f | sort) \
    <(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./||' | sort) ||
    fail "the package's files differ from the installed ones (< installed, > packaged)"

# Debian's own checker: every error and warning fails the check; notes are shown too.
if ! lintian --fail-on error,warning --display-info "$package" 2>&1; then
    fail "lintian has errors or warnings about $package (above)"
fi
echo "ok: lintian passes $package with no error and no warning"

# lintian only notes some of the hardening when it is lost: the packaged program is checked for
# each protection that shows in the file itself.
packaged=$stage/keywright.packaged
dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/bin/keywright >"$packaged"
elf=$(readelf -W --file-header --program-headers --dynamic --dyn-syms "$packaged")
grep -q "Type: *DYN" <<<"$elf" || fail "the packaged keywright is not position-independent"
grep -q GNU_RELRO <<<"$elf" || fail "the packaged keywright has no read-only relocations"
grep -Eq "BIND_NOW|FLAGS_1.* NOW" <<<"$elf" || fail "the packaged keywright binds lazily"
grep -q __stack_chk_fail <<<"$elf" || fail "the packaged keywright has no stack protector"
echo "ok: the packaged keywright is position-independent, with full RELRO and a stack protector"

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
# The installed binary starts and shows its main window, on an X server of its own.
x_session_start
/usr/bin/keywright >"$stage/run.log" 2>&1 &
tutor_pid=$!
if ! wait_until --while-running "$tutor_pid" \
    xdotool search --onlyvisible --name '^Keywright Typing Tutor$' >/dev/null 2>&1; then
    "${as_root[@]}" dpkg -r keywright >/dev/null
    echo "FAILED: the installed keywright showed no main window:"; cat "$stage/run.log"; exit 1
fi
x_session_stop
found=$(man -w keywright 2>&1 || true)
"${as_root[@]}" dpkg -r keywright >/dev/null
[[ $found == /$manual ]] || fail "man does not find the installed manual page: $found"
for file in $(cd "$stage" && find usr -type f); do
    [[ ! -e /$file ]] || fail "removing the package left /$file behind"
done
echo "ok: the package installed, its binary started, and it was removed cleanly"
