#!/usr/bin/env bash
# Checks the Windows installer: CPack's NSIS generator makes KeyWright-<version>-setup.exe in
# build/windows, which shows our licence on its licence page and the notices of the software of
# others in the program on the next, installs silently (/S) under Wine in a prefix of its own,
# puts the program, its licence, the notices (which must cover every part of others the program
# holds), its Start menu entry and its uninstaller in place; the installed program starts and
# shows its window; the silent uninstall then leaves no file, folder or registry entry behind.
# Run after the windows preset is built. Where makensis is missing, says so and skips.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows

if ! command -v makensis >/dev/null; then
    echo "Windows installer SKIPPED: makensis (package nsis) is not installed"
    exit 0
fi

source scripts/lib/x-session.sh
source scripts/lib/wine.sh
wine_prefix=""
installer_pid=""
# Ends the programs this check started, by their ids, and the Wine servers of its own two
# prefixes alone (with them Wine's services), never another run's.
stop() {
    stop_process "$installer_pid"
    stop_process "$tutor_pid"
    tutor_pid=""
    [[ -z $wine_prefix ]] || WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
    [[ -z ${page_prefix:-} ]] || WINEPREFIX=$page_prefix wineserver -k 2>/dev/null || true
    x_session_stop
}
run_at_exit stop
fail() {
    echo "FAILED: $*"
    exit 1
}

x_session_start || fail "no X server"
work=$x_session_work
# Wine's menu builder, which copies Start menu entries into the host's menus, is left out: the
# entries are checked where Windows keeps them.
wine_prefix=$work/wine
export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d"

# CPack speaks at length even when all is well: its words are shown only when it fails.
rm -f "$build"/KeyWright-*-setup.exe
if ! (cd "$build" && cpack -G NSIS >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log"
    fail "cpack could not build the installer"
fi
installer=$(ls "$build"/KeyWright-*-setup.exe)
echo "ok: built $installer ($(($(stat -c %s "$installer") / 1024)) KiB)"

# The licence pages, in a prefix of its own: the installer started as a person starts it, and
# moved on from its welcome page; the pages' texts are read from its window, and must be our
# licence and then the notices of the software of others in the program, which the program's
# folder then holds too.
page_prefix=$work/wine-page
x86_64-w64-mingw32-gcc-posix -municode -O2 -static -o "$work/licence-page-text.exe" \
    scripts/lib/licence-page-text.c || fail "the licence page reader could not be built"
WINEPREFIX=$page_prefix wine wineboot </dev/null >/dev/null 2>&1
WINEPREFIX=$page_prefix "${wine_command[@]}" "$installer" </dev/null >>"$work/wine.log" 2>&1 &
installer_pid=$!
page=0
WINEPREFIX=$page_prefix wine "$work/licence-page-text.exe" "KeyWright Typing Tutor" 2 \
    </dev/null >"$work/licence-pages" 2>>"$work/wine.log" || page=$?
setup_title=$(xdotool search --onlyvisible --name '^KeyWright Typing Tutor' getwindowname 2>/dev/null |
    head -n 1) || true
WINEPREFIX=$page_prefix wineserver -k 2>/dev/null || true
stop_process "$installer_pid"
((page == 0)) || fail "the installer showed no licence page, or no notices after it"
{
    IFS= read -r -d '' licence_page || true
    IFS= read -r -d '' notices_page || true
} <"$work/licence-pages"
# Text as a Linux tool compares it: LF line ends, no byte order mark.
plain() { sed '1s/^\xef\xbb\xbf//' "$@" | tr -d '\r'; }
if ! diff <(printf '%s' "$licence_page" | plain) <(plain LICENSE) >"$work/licence.diff"; then
    head -n 20 "$work/licence.diff"
    fail "the licence page does not show our LICENSE"
fi
echo "ok: the licence page shows LICENSE ($(head -n 1 LICENSE | tr -s ' '))"
notices=$build/THIRD-PARTY-NOTICES.txt
# Wine's rich text box shows one line end of this longer text as two (an empty line more).
if ! diff -B <(printf '%s' "$notices_page" | plain) <(plain "$notices") >"$work/notices.diff"; then
    head -n 20 "$work/notices.diff"
    fail "the page after the licence does not show THIRD-PARTY-NOTICES.txt"
fi
echo "ok: the page after it shows THIRD-PARTY-NOTICES.txt ($(grep -c '^-\{78\}' "$notices") notices)"
[[ $setup_title == "KeyWright Typing Tutor Setup" ]] ||
    fail "the installer's title is \"$setup_title\", not \"KeyWright Typing Tutor Setup\""

# Waits for every program of the prefix to end: an uninstaller runs on from a copy of itself.
run_to_end() {
    wine "$@" </dev/null >>"$work/wine.log" 2>&1 || fail "wine $* ended with exit code $?"
    wineserver -w
}
# What the prefix holds, but for Wine's own temporary files.
contents() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows/temp -prune -o -path '*/Temp' -prune -o \
        -print | sort)
}

wine wineboot </dev/null >/dev/null 2>&1
wineserver -w
contents >"$work/before"

run_to_end "$installer" /S
folder="$WINEPREFIX/drive_c/Program Files/KeyWright"
for file in keywright.exe LICENSE.txt THIRD-PARTY-NOTICES.txt Uninstall.exe; do
    [[ -f $folder/$file ]] || fail "the installer put no $file in C:\\Program Files\\KeyWright"
done
shortcut=$(contents | grep -i 'Start Menu/Programs/.*/KeyWright Typing Tutor.lnk$' || true)
[[ -n $shortcut ]] || fail "the installer made no Start menu entry \"KeyWright Typing Tutor\""
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KeyWright' \
    >/dev/null 2>&1 || fail "Windows lists no uninstaller for KeyWright"
cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") LICENSE || fail "the installed LICENSE.txt is not our LICENSE"
cmp -s "$folder/THIRD-PARTY-NOTICES.txt" "$notices" ||
    fail "the installed THIRD-PARTY-NOTICES.txt is not the one the build made"
echo "ok: the silent install put keywright.exe, LICENSE.txt, THIRD-PARTY-NOTICES.txt, its uninstaller" \
    "and C:/${shortcut#./} in place"
# Every part of others in the program has its notice: the parts read afresh from the link's map
# and the record of the Qt it was built with.
qt_prefix=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$build/CMakeCache.txt")
covered=$(python3 scripts/lib/check-notices.py "$build/main/keywright.map" \
    "$qt_prefix/attributions.json" "$folder/THIRD-PARTY-NOTICES.txt") ||
    fail "the notices leave out what the program holds: $covered"
echo "ok: the notices cover what keywright.exe holds: $covered"

# What Windows shows of the programs: the icon at each size it takes (16 and 24 in title bars and
# lists, 32 and 48 in Explorer, 256 for large icons), and the version and maker, in Explorer's
# properties and in the list of installed programs.
x86_64-w64-mingw32-gcc-posix -municode -O2 -static -o "$work/program-resources.exe" \
    scripts/lib/program-resources.c -lversion || fail "the resource reader could not be built"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for program in keywright.exe Uninstall.exe; do
    shown=$(wine "$work/program-resources.exe" "C:\\Program Files\\KeyWright\\$program" \
        </dev/null 2>>"$work/wine.log" | tr -d '\r')
    icon=" $(sed -n 's/^icon: //p' <<<"$shown") "
    for size in 16 24 32 48 256; do
        [[ $icon == *" $size "* ]] || fail "the icon of $program holds no $size px picture (it holds:$icon)"
    done
    for field in "ProductName: KeyWright Typing Tutor" "ProductVersion: $version" \
        "CompanyName: The KeyWright Project"; do
        grep -qxF "$field" <<<"$shown" || fail "$program shows no \"$field\"; it shows: $shown"
    done
done
entry=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KeyWright' | tr -d '\r')
for field in "DisplayVersion +REG_SZ +$version" "Publisher +REG_SZ +The KeyWright Project"; do
    grep -qE "^ +$field\$" <<<"$entry" || fail "the uninstall entry has no ${field%% *}: $entry"
done
echo "ok: keywright.exe and its uninstaller show their version, maker and an icon of${icon% }px"

# The uninstaller as a person starts it: its title, then Cancel (Escape).
"${wine_command[@]}" "$folder/Uninstall.exe" </dev/null >>"$work/wine.log" 2>&1 &
installer_pid=$!
# The window of the installer's or the uninstaller's, once one shows.
setup_window() {
    local ids
    ids=$(xdotool search --onlyvisible --name '^KeyWright Typing Tutor' 2>/dev/null) && echo "${ids%%$'\n'*}"
}
uninstaller=$(wait_until setup_window) || fail "the uninstaller showed no window"
title=$(xdotool getwindowname "$uninstaller")
xdotool windowfocus --sync "$uninstaller" key Escape
wineserver -w
[[ $title == "KeyWright Typing Tutor Uninstall" ]] ||
    fail "the uninstaller's title is \"$title\", not \"KeyWright Typing Tutor Uninstall\""
echo "ok: the installer's and the uninstaller's titles are their names alone"

"${wine_command[@]}" "$folder/keywright.exe" >"$work/tutor.log" 2>&1 &
tutor_pid=$!
wait_until --while-running "$tutor_pid" \
    xdotool search --onlyvisible --name '^Keywright Typing Tutor$' >/dev/null 2>&1 ||
    fail "the installed program showed no main window: $(cat "$work/tutor.log")"
stop_process "$tutor_pid"
tutor_pid=""
wineserver -w
echo "ok: the installed program started and showed its main window"

run_to_end "$folder/Uninstall.exe" /S
contents >"$work/after"
if ! diff "$work/before" "$work/after" >"$work/left"; then
    cat "$work/left"
    fail "the uninstaller left the prefix other than it was before the install"
fi
if grep -qi keywright "$WINEPREFIX"/*.reg; then
    grep -i keywright "$WINEPREFIX"/*.reg
    fail "the uninstaller left registry entries behind"
fi
echo "ok: the silent uninstall left no file, folder or registry entry behind"
