#!/usr/bin/env bash
# Runs the refused Windows directory's suite under Wine in a prefix of its own, with the
# prefix's Windows directory made unwritable as Windows makes it for a standard user: by the
# immutable attribute, which root too must respect (Wine run by root passes every permission).
# The older lines' test runs again for users whose profile folder is named outside the system's
# code page (1252 here): in CJK, and in Polish, which Windows' best fit would turn into another
# name; the log must then be found in that profile's own store, and no other folder made. The
# attribute is taken off again, and the prefix's own profile put back, however the suite ends.
#
# Usage: refused-windows-directory.sh WINE-RUN PREFIX PROGRAM
set -uo pipefail
run=$1 prefix=$2 program=$3

if ! command -v chattr >/dev/null || ((EUID != 0)); then
    echo "SKIPPED: the Windows directory can be made unwritable only by root, with chattr"
    exit 77
fi
# Code page 1252, and the prefix's file names in UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
windows=$prefix/drive_c/windows
log=$windows/ktype.txt
users=$prefix/drive_c/users
folders_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer'
# The prefix is made by a first run, which also keeps its own profile's folders.
"$run" "$prefix" "$program" --gtest_list_tests >/dev/null || exit 1
own_folders=$prefix/drive_c/own-shell-folders.reg
if [[ ! -f $own_folders ]]; then
    "$run" "$prefix" reg export "$folders_key" 'C:\own-shell-folders.reg' >/dev/null || exit 1
fi

older_lines=$'1/2/97    Bob    30.00 wpm\r\n'
kept_lines=$older_lines$'3/9/98    Ann    52.00 wpm\r\n3/9/98    Bo    20.80 wpm\r\n'
profiles=(山田 Łukasz)

release() {
    chattr -i "$windows" "$log" 2>/dev/null || true
    "$run" "$prefix" reg import 'C:\own-shell-folders.reg' >/dev/null 2>&1
    for name in "${profiles[@]}"; do rm -rf "${users:?}/$name"; done
}
trap release EXIT

# Moves the user's local application data into C:\users\NAME\AppData\Local, where Windows keeps
# it for a user of that name. The registry file is UTF-16, so that the name reaches Wine whole.
use_profile() {
    local folder="C:\\\\users\\\\$1\\\\AppData\\\\Local"
    mkdir -p "$users/$1/AppData/Local"
    {
        printf '\xff\xfe'
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s\\User Shell Folders]\r\n"Local AppData"="%s"\r\n\r\n[%s\\Shell Folders]\r\n"Local AppData"="%s"\r\n' \
            "$folders_key" "$folder" "$folders_key" "$folder" | iconv -f UTF-8 -t UTF-16LE
    } >"$prefix/drive_c/profile.reg"
    "$run" "$prefix" reg import 'C:\profile.reg' >/dev/null
}

# $1: the suite's test; $2: the older log's text, or nothing for none; $3: the profile's name,
# or nothing for the prefix's own.
run_refused() {
    release
    rm -f "$log"
    [[ -z $2 ]] || printf '%s' "$2" >"$log"
    [[ -z ${3:-} ]] || use_profile "$3" || return 1
    if ! chattr +i "$windows" ${2:+"$log"}; then
        echo "SKIPPED: the file system takes no immutable attribute"
        exit 77
    fi
    "$run" "$prefix" "$program" --gtest_filter="RefusedWindowsDirectory.$1"
}

# $1: the profile's name. The older lines and the new ones in that profile's store, and no folder
# made beside the profile.
check_profile() {
    local before after kept
    release
    before=$({ ls "$users" && echo "$1"; } | sort -u)
    run_refused KeepsTheResultInTheStoreAfterTheOlderLines "$older_lines" "$1" || return 1
    after=$(ls "$users" | sort)
    # The store's folder is named as the Windows directory is (Wine's is in small letters).
    kept=$users/$1/AppData/Local/VirtualStore/${windows##*/}/ktype.txt
    if ! cmp -s "$kept" <(printf '%s' "$kept_lines"); then
        echo "FAILED: C:\\users\\$1\\AppData\\Local\\VirtualStore\\${windows##*/}\\ktype.txt does not" \
            "hold the older lines and the new ones"
        return 1
    fi
    if [[ $after != "$before" ]]; then
        echo "FAILED: a folder was made beside the profile $1:" $(comm -13 <(echo "$before") <(echo "$after"))
        return 1
    fi
    echo "the results of the profile $1 are kept in its own store, after the older lines"
}

code=0
run_refused MakesTheStoreForTheFirstResult "" &&
    run_refused KeepsTheResultInTheStoreAfterTheOlderLines "$older_lines" || code=1
for name in "${profiles[@]}"; do
    check_profile "$name" || code=1
done
release
rm -f "$log"
rm -rf "$users"/*/AppData/Local/VirtualStore
exit $code
