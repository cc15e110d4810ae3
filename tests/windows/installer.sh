#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows setup program as a player and an admin meet it, under Wine in a prefix of its
# own, each run read by its exit code and by what it changed, silent (/S) but for one:
# - its comparison of versions, a table of cases (versions.nsi);
# - an older version installed, then this one over it into another folder (/D=): the older
#   one gone from its folder with its own file, one copy, in the new folder, one entry in the
#   list of installed programs, of this version, with its values and the Start menu's shortcut;
# - the same version again with a file of it lost: repaired, where it was;
# - the older setup program over this one, and this one on Windows 8.1: nothing changed;
# - the game started from the Start menu's shortcut, a banknote laid in it (the JPEG plugin
#   installed), and while it runs the removal and the install: nothing changed;
# - files of it held open as another program holds them: the removal and the install change
#   nothing where a file can't be written; a file that can be written but not removed keeps
#   the entry;
# - the window gone through over the installed version, the desktop's box ticked: the game
#   started by the finish page, the shortcut on the desktop;
# - the installed game's --version; then QuietUninstallString run as written, and nothing of
#   it left: no file, no shortcut, no registry key or value naming it.
# A Torvak that a stopped run left installed is removed first. The setup program made twice
# from the same files is the same bytes.
#   installer.sh ROOT SETUP.exe     (after scripts/package windows; runs itself on a virtual X server)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(realpath "$1")
setup=$(realpath "$2")
if [ -z "${DISPLAY:-}" ]; then
    exec bash "$here/../e2e/xserver.sh" -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$root" "$setup"
fi
build=$root/build-windows
stage=$root/build-windows-package/setup
wininfo_exe=$build/wininfo.exe
[ -e "$wininfo_exe" ] || wininfo_exe=$root/build-windows-package/wininfo.exe
work=$(mktemp -d)
prefix=$build/wine-setup
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
cleanup() {
    exec 9>&- || true
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: installer.sh stopped at line $LINENO: $BASH_COMMAND" >&2' ERR

# Nothing on WINEPATH: the installed game has only what it installed.
# (Without the pipe that holds files open, which would keep them held.)
wine() { TORVAK_WINE_BARE=1 "$here/wine.sh" "$prefix" "$@" 9>&-; }
wininfo() { wine "$wininfo_exe" "$@" | tr -d '\r'; }
# A program's exit code, its output dropped.
status() { local s=0; wine "$@" >/dev/null 2>&1 || s=$?; echo "$s"; }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Torvak'
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
entries() { wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' | grep -c -i 'torvak' || true; }
drive=$prefix/drive_c
default_folder='C:\Program Files\Torvak'
other_folder='C:\Spiele\Torvak'
unix() { local p=${1#C:\\}; echo "$drive/${p//\\//}"; }
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Torvak.lnk
shortcut_windows='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Torvak.lnk'
# Waits for a condition for up to 30 s: the uninstaller runs a copy of itself and returns at once.
within() { local _; for _ in $(seq 150); do "$@" && return 0; sleep 0.2; done; "$@"; }

# The prefix's files and registry as Wine writes them down when its server ends.
settle() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; WINEPREFIX=$prefix wineserver -w 2>/dev/null || true; }
files_now() {
    (cd "$drive" && find . ! -path './windows/temp*' ! -path './users/*/Temp*' ! -path './users/*/AppData/Local/Temp*' \
        ! -path './windows/Installer*' ! -path './users/*/AppData/Local/Microsoft/Windows/INetCache*' | LC_ALL=C sort)
}
# What an install or removal would change, read while programs run: every file where the game
# lies or could lie, with its inode and change time (a file written again keeps its date and
# size, as NSIS dates it), the shortcuts, and the entry.
state() {
    (cd "$drive" && find 'Program Files/Torvak' Spiele 'ProgramData/Microsoft/Windows/Start Menu/Programs' users/Public/Desktop \
        -printf '%p %s %i %C@\n' 2>/dev/null | LC_ALL=C sort) || true
    wine reg query "$key" 2>/dev/null | tr -d '\r'
}
unchanged() { # WHAT BEFORE
    local now
    now=$(state)
    [ "$now" = "$2" ] || fail "$1 changed the installed game: $(diff <(echo "$2") <(echo "$now") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
}
expect() { # WHAT EXPECTED ACTUAL
    [ "$3" = "$2" ] || fail "$1 ended with $3, not $2"
}

wine wineboot >/dev/null 2>&1 || true
if [ -n "$(value DisplayVersion)" ]; then
    echo "installer: a Torvak $(value DisplayVersion) left installed by a stopped run; removing it first"
    left=$(value InstallLocation)
    wine "$left\\uninstall.exe" /S >/dev/null 2>&1 || true
    gone() { [ -z "$(value DisplayVersion)" ]; }
    within gone || { echo "FAIL: the Torvak left installed could not be removed" >&2; exit 1; }
fi
settle
files_now >"$work/files.before"

# The comparison of versions, case by case.
makensis -V2 "-DOUTFILE=$work/versions.exe" "$here/versions.nsi" >/dev/null ||
    { echo "FAIL: the comparison of versions could not be made" >&2; exit 1; }
compared=$(status "$work/versions.exe")
[ "$compared" = 0 ] || fail "the setup program compares $compared pairs of versions wrongly: $(tr -d '\r' <"$work/versions.txt" | tr '\n' ';')"

# An older version, as the same script makes it, with a file of its own.
echo "Torvak 0.9" >"$work/liesmich.txt"
{ cat "$stage/files.nsh"; echo "SetOutPath \"\$INSTDIR\""; echo "File \"/oname=liesmich-0.9.txt\" \"$work/liesmich.txt\""; } >"$work/files.nsh"
{ cat "$stage/remove.nsh"; echo "Delete \"\$INSTDIR\\liesmich-0.9.txt\""; } >"$work/remove.nsh"
makensis -V2 -NOCD -INPUTCHARSET UTF8 -DVERSION=0.9 -DVERSION4=0.9.0.0 "-DOUTFILE=$work/old_setup.exe" \
    "-DICON=$root/resources/icons/torvak.ico" "-DFILES=$work/files.nsh" "-DREMOVE=$work/remove.nsh" -DSIZE_KB=1 \
    "$root/packaging/windows/torvak.nsi" >/dev/null || { echo "FAIL: the older setup program could not be made" >&2; exit 1; }
expect "the older setup program" 0 "$(status "$work/old_setup.exe" /S)"
[ "$(value DisplayVersion)" = 0.9 ] || fail "the older version is not in the list of installed programs: '$(value DisplayVersion)'"
[ -e "$(unix "$default_folder")/liesmich-0.9.txt" ] || fail "the older version did not install its own file"

# This one over it, into another folder.
version=$(sed -n '1s/^torvak (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
folder=$other_folder
installed=$(unix "$folder")
expect "the setup program with /D=$folder" 0 "$(status "$setup" /S "/D=$folder")"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(value DisplayVersion)', not $version"
[ ! -e "$(unix "$default_folder")" ] || fail "the older version's folder is left after the update into another: $(cd "$(unix "$default_folder")" && find . | tr '\n' ' ')"
[ -e "$installed/torvak_P.exe" ] || fail "the game is not in $folder"
[ ! -e "$installed/liesmich-0.9.txt" ] || fail "the older version's own file is in the new folder"
[ "$(entries)" = 1 ] || fail "not one entry for Torvak in the list of installed programs: $(entries)"
[ "$(value DisplayName)" = Torvak ] || fail "DisplayName is '$(value DisplayName)'"
[ "$(value Publisher)" = "The Torvak developers" ] || fail "Publisher is '$(value Publisher)'"
[ "$(value InstallLocation)" = "$folder" ] || fail "InstallLocation is '$(value InstallLocation)'"
[ "$(value DisplayIcon)" = "$folder\\torvak_P.exe,0" ] || fail "DisplayIcon is '$(value DisplayIcon)'"
[ "$(value UninstallString)" = "\"$folder\\uninstall.exe\"" ] || fail "UninstallString is '$(value UninstallString)'"
[ "$(value QuietUninstallString)" = "\"$folder\\uninstall.exe\" /S" ] || fail "QuietUninstallString is '$(value QuietUninstallString)'"
size=$(( $(value EstimatedSize) ))
actual=$(( $(du -s --apparent-size -B1 "$installed" | cut -f1) / 1024 ))
(( size > 0 && size <= actual && size * 10 >= actual * 9 )) || fail "EstimatedSize $size KiB for $actual KiB installed"
[ -e "$shortcut" ] || fail "no shortcut in the Start menu"
iconv -f UTF-16LE -t UTF-8 "$shortcut" 2>/dev/null | grep -q -a 'Spiele\\Torvak\\torvak_P.exe' ||
    strings -a "$shortcut" | grep -q 'Spiele\\Torvak\\torvak_P.exe' || fail "the Start menu's shortcut does not name the game in $folder"
echo "installer: Torvak $version installed over 0.9 into $folder: $(find "$installed" -type f | wc -l) files, $size KiB, with its Start menu entry"

# The same version again, a file of it lost: put back where it was, the recorded folder.
rm -f "$installed/imageformats/qjpeg.dll"
expect "the same setup program again" 0 "$(status "$setup" /S)"
[ -e "$installed/imageformats/qjpeg.dll" ] || fail "the same version again did not put back the lost imageformats\\qjpeg.dll"
[ ! -e "$(unix "$default_folder")" ] || fail "the same version again went into $default_folder, not where it was"
[ "$(entries)" = 1 ] && [ "$(value InstallLocation)" = "$folder" ] || fail "the repair left $(entries) entries, InstallLocation '$(value InstallLocation)'"

# Where the setup program stops, it says why by its code and changes nothing.
before=$(state)
expect "the older setup program over this version" 4 "$(status "$work/old_setup.exe" /S)"
unchanged "the older setup program" "$before"
wine winecfg /v win81 >/dev/null 2>&1
expect "the setup program on Windows 8.1" 5 "$(status "$setup" /S)"
wine winecfg /v win10 >/dev/null 2>&1
unchanged "the setup program on Windows 8.1" "$before"

# The game from the Start menu, as a player starts it (Wine's start /wait doesn't wait for a
# shortcut's program: the game is seen by its window).
expect "the Start menu's shortcut started" 0 "$(status start "$shortcut_windows")"
title='             T O R V A K  '
shown() { [[ "$(wininfo window "$title" 2>/dev/null)" == *visible ]]; }
closed() { ! wininfo window "$title" >/dev/null 2>&1; }
if within shown; then
    sleep 1
    read -r _ _ _ _ x0 y0 cr cb _ < <(wininfo window "$title")
    import -window root "$work/before.png"
    [ "$(convert "$work/before.png" -crop "1x1+$(( (x0 + cr) / 2 ))+$(( cb - 20 ))" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]*')" = '#008000' ] ||
        fail "the game started from the Start menu shows no table"
    windows_before=$(wininfo windows)
    # Player 1's 100-euro note, by its key: its picture is the first JPEG the game reads.
    xdotool mousemove $(( (x0 + cr) / 2 )) $(( cb - 20 )) click 1
    sleep 0.5
    xdotool key q
    sleep 2
    import -window root "$work/note.png"
    [ -z "${TORVAK_E2E_SHOTS:-}" ] || cp "$work/note.png" "$TORVAK_E2E_SHOTS/windows-installed.png"
    right=$(( x0 + (cr - x0) * 7 / 10 ))
    crop="$((cr - right))x$((cb - y0))+$right+$y0"
    convert "$work/before.png" -crop "$crop" +repage "$work/before-right.png"
    convert "$work/note.png" -crop "$crop" +repage "$work/note-right.png"
    laid=$(compare -metric AE -fuzz 5% "$work/before-right.png" "$work/note-right.png" null: 2>&1 || true)
    [[ "${laid%% *}" =~ ^[0-9]+$ ]] || laid=0
    [ "$(wininfo windows)" = "$windows_before" ] ||
        fail "laying a banknote in the installed game opened a window: $(diff <(echo "$windows_before") <(wininfo windows) | grep '^>' | tr '\n' ' ')"
    (( ${laid%% *} > 2000 )) || fail "Q laid no banknote in the installed game (${laid%% *} pixels changed)"

    # While it runs.
    before=$(state)
    expect "the removal while the game runs" 3 "$(status "$folder\\uninstall.exe" /S "_?=$folder")"
    expect "the setup program while the game runs" 3 "$(status "$setup" /S)"
    unchanged "the removal and the install while the game ran" "$before"

    wininfo close "$title" || true
    # A game left open (behind an error box) is ended, so that the steps after it still tell.
    within closed || { fail "the game started from the Start menu did not end when closed"; settle; }
else
    fail "the game started from the Start menu opened no window: $(wininfo windows | tr '\n' ' ')"
fi

# Files held open as another program holds them. The uninstaller is run in place (_?=), as
# the setup program runs it, for its exit code: the usual way returns before it has begun.
# Held until the pipe to wininfo's standard input is closed.
hold() { # MODE FILE...
    rm -f "$work/hold"
    mkfifo "$work/hold"
    wine "$wininfo_exe" hold "$@" <"$work/hold" >"$work/held" 2>&1 &
    holder=$!
    exec 9>"$work/hold"
    held() { grep -q held "$work/held"; }
    within held || fail "the files could not be held: $(cat "$work/held")"
}
release() {
    exec 9>&-
    ended() { ! kill -0 "$holder" 2>/dev/null; }
    within ended || fail "wininfo hold did not end with its standard input"
}
hold read "$folder\\torvak_P.exe" "$folder\\Qt6Core.dll"
before=$(state)
expect "the removal with files held" 2 "$(status "$folder\\uninstall.exe" /S "_?=$folder")"
expect "the setup program with files held" 2 "$(status "$setup" /S)"
unchanged "the removal and the install with files held" "$before"
release
# Held for writing too, not for removal: the removal fails, and the entry stays to do it again.
hold readwrite "$folder\\Qt6Gui.dll"
expect "the removal with a file that can't be removed" 2 "$(status "$folder\\uninstall.exe" /S "_?=$folder")"
release
[ -e "$installed/Qt6Gui.dll" ] && [ "$(value DisplayVersion)" = "$version" ] ||
    fail "a removal that left Qt6Gui.dll took the entry from the list of installed programs"
# Over it, back into the programs folder: a folder with a space, which /D= takes unquoted, as
# Windows would start it from an exact command line.
folder=$default_folder
installed=$(unix "$folder")
setup_windows="Z:${setup//\//\\}"
expect "the setup program after a removal that failed" 0 "$(wininfo run "\"$setup_windows\" /S /D=$folder" >/dev/null 2>&1; echo $?)"
[ "$(entries)" = 1 ] && [ -e "$installed/torvak_P.exe" ] && [ ! -e "$(unix "$other_folder")" ] ||
    fail "the setup program did not move the game back over a removal that failed: $(entries) entries, $(find "$drive/Spiele" 2>/dev/null | wc -l) files left in C:\\Spiele"

# The window, as a player goes through it over the installed version: the folder page shows
# the folder the game lies in, Installieren; on the finish page the desktop's box ticked and
# Fertigstellen, which starts the game through Explorer.
links() { stat -c %z "$shortcut" 2>/dev/null || true; }
old_link=$(links)
wine "$setup" >"$work/window.log" 2>&1 &
window=$!
dialog='Installation von Torvak '
page() { [[ "$(wininfo window "$dialog" 2>/dev/null)" == *visible ]]; }
press() { wininfo press "$dialog" "$1" || fail "the setup program's window has no \"$1\": $(wininfo windows | tr '\n' ' ')"; sleep 0.5; }
if within page; then
    sleep 1
    press Installieren
    installed_anew() { [ -n "$(links)" ] && [ "$(links)" != "$old_link" ]; }
    within installed_anew || fail "Installieren did not install"
    sleep 2
    press "Verknüpfung auf dem Desktop anlegen"
    import -window root "$work/finish.png"
    [ -z "${TORVAK_E2E_SHOTS:-}" ] || cp "$work/finish.png" "$TORVAK_E2E_SHOTS/windows-setup-finish.png"
    press Fertigstellen
    setup_ended() { ! kill -0 "$window" 2>/dev/null; }
    if within setup_ended; then
        window_status=0
        wait "$window" || window_status=$?
        expect "the setup program's window" 0 "$window_status"
    else
        fail "Fertigstellen did not end the setup program"
    fi
    within shown || fail "Fertigstellen did not start the game"
    [ -e "$drive/users/Public/Desktop/Torvak.lnk" ] || fail "no shortcut on the desktop with its box ticked"
    [ "$(value InstallLocation)" = "$folder" ] || fail "the window installed into '$(value InstallLocation)', not $folder"
    wininfo close "$title" || true
    within closed || { fail "the game started by the finish page did not end when closed"; settle; }
else
    fail "the setup program showed no window: $(wininfo windows | tr '\n' ' ')"
fi
kill "$window" 2>/dev/null || true

# The installed game, from its own folder.
out=$(wine "$folder\\torvak_P.exe" --version 2>&1 | tr -d '\r') || fail "the installed game's --version ended with $?"
[ "$out" = "Torvak $version" ] || fail "the installed game's --version says '$out'"

# Removed by the command the list of installed programs gives, as it is written there.
quiet=$(value QuietUninstallString)
expect "QuietUninstallString ($quiet)" 0 "$(wininfo run "$quiet" >/dev/null 2>&1; echo $?)"
removed() { [ -z "$(value DisplayVersion)" ] && [ ! -e "$installed" ]; }
within removed || fail "the uninstaller left the game's folder or its entry"
# The folder the player named for it to go into stays, as it does for any program.
rmdir "$drive/Spiele" || fail "C:\\Spiele is not empty after the removal: $(ls -A "$drive/Spiele" | tr '\n' ' ')"
settle
files_now >"$work/files.after"
left=$(diff "$work/files.before" "$work/files.after" | sed -n 's/^> //p')
gone_too=$(diff "$work/files.before" "$work/files.after" | sed -n 's/^< //p')
[ -z "$left" ] || fail "the removal left files: $(tr '\n' ' ' <<<"$left")"
[ -z "$gone_too" ] || fail "the install or removal took files that were there before: $(tr '\n' ' ' <<<"$gone_too")"
! grep -i -n 'torvak' "$prefix/system.reg" "$prefix/user.reg" >"$work/registry" ||
    fail "the registry still names Torvak: $(head -n 5 "$work/registry")"

# The same files give the same setup program.
mapfile -t arguments <"$stage/makensis.args"
makensis "${arguments[@]}" "-DOUTFILE=$work/again.exe" "$root/packaging/windows/torvak.nsi" >/dev/null &&
    cmp -s "$work/again.exe" "$setup" || fail "the setup program made again from the same files differs"

[ "$failed" = 0 ] && echo "installer: versions compared; installed over an older version into another folder, repaired, kept from an older one and from Windows 8.1, started from the Start menu with a banknote laid, kept while the game ran and while its files were held, gone through its window, removed as the registry says without a trace"
exit "$failed"
