#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows setup program as a player meets it, under Wine in a prefix of its own: an older
# version installed silently first (/S), then this one over it, which replaces it (the older
# one's own file gone, one entry in the list of installed programs, of this version); the
# entry's name, version, publisher, icon, size and uninstall command, and the Start menu's
# shortcut; the installed game started from its own folder with nothing but what it
# installed (--version, then its window on a virtual screen, closed with 0); then removed
# silently, and nothing of it left: no file, no shortcut, no registry key or value naming it.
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
cleanup() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# Nothing on WINEPATH: the installed game has only what it installed.
wine() { TORVAK_WINE_BARE=1 "$here/wine.sh" "$prefix" "$@"; }
wininfo() { wine "$wininfo_exe" "$@" | tr -d '\r'; }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Torvak'
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
installed=$prefix/drive_c/Program\ Files/Torvak
shortcut=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Torvak.lnk
# Waits for a condition for up to 30 s: the uninstaller runs a copy of itself and returns at once.
within() { local _; for _ in $(seq 150); do "$@" && return 0; sleep 0.2; done; "$@"; }

# The prefix's files and registry as Wine writes them down when its server ends.
settle() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; WINEPREFIX=$prefix wineserver -w 2>/dev/null || true; }
files_now() {
    (cd "$prefix/drive_c" && find . ! -path './windows/temp*' ! -path './users/*/Temp*' ! -path './users/*/AppData/Local/Temp*' \
        ! -path './windows/Installer*' ! -path './users/*/AppData/Local/Microsoft/Windows/INetCache*' | LC_ALL=C sort)
}

wine wineboot >/dev/null 2>&1 || true
if [ -n "$(value DisplayVersion)" ]; then
    echo "installer: a Torvak $(value DisplayVersion) left installed by a stopped run; removing it first"
    wine "C:\\Program Files\\Torvak\\uninstall.exe" /S >/dev/null 2>&1 || true
    gone() { [ -z "$(value DisplayVersion)" ]; }
    within gone || { echo "FAIL: the Torvak left installed could not be removed" >&2; exit 1; }
fi
settle
files_now >"$work/files.before"

# An older version, as the same script makes it, with a file of its own.
echo "Torvak 0.9" >"$work/liesmich.txt"
{ cat "$stage/files.nsh"; echo "SetOutPath \"\$INSTDIR\""; echo "File \"/oname=liesmich-0.9.txt\" \"$work/liesmich.txt\""; } >"$work/files.nsh"
{ cat "$stage/remove.nsh"; echo "Delete \"\$INSTDIR\\liesmich-0.9.txt\""; } >"$work/remove.nsh"
makensis -V2 -NOCD -INPUTCHARSET UTF8 -DVERSION=0.9 -DVERSION4=0.9.0.0 "-DOUTFILE=$work/old_setup.exe" \
    "-DICON=$root/resources/icons/torvak.ico" "-DFILES=$work/files.nsh" "-DREMOVE=$work/remove.nsh" -DSIZE_KB=1 \
    "$root/packaging/windows/torvak.nsi" >/dev/null || { echo "FAIL: the older setup program could not be made" >&2; exit 1; }
wine "$work/old_setup.exe" /S >/dev/null 2>&1 || fail "the older setup program ended with $?"
[ "$(value DisplayVersion)" = 0.9 ] || fail "the older version is not in the list of installed programs: '$(value DisplayVersion)'"
[ -e "$installed/liesmich-0.9.txt" ] || fail "the older version did not install its own file"

# This one over it.
version=$(sed -n '1s/^torvak (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
wine "$setup" /S >/dev/null 2>&1 || fail "the setup program ended with $?"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(value DisplayVersion)', not $version"
[ ! -e "$installed/liesmich-0.9.txt" ] || fail "the older version's own file is left after the update"
[ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' | grep -c -i 'torvak')" = 1 ] ||
    fail "not one entry for Torvak in the list of installed programs"
[ "$(value DisplayName)" = Torvak ] || fail "DisplayName is '$(value DisplayName)'"
[ "$(value Publisher)" = "The Torvak developers" ] || fail "Publisher is '$(value Publisher)'"
[ "$(value DisplayIcon)" = 'C:\Program Files\Torvak\torvak_P.exe,0' ] || fail "DisplayIcon is '$(value DisplayIcon)'"
[ "$(value UninstallString)" = '"C:\Program Files\Torvak\uninstall.exe"' ] || fail "UninstallString is '$(value UninstallString)'"
size=$(( $(value EstimatedSize) ))
actual=$(( $(du -s --apparent-size -B1 "$installed" | cut -f1) / 1024 ))
(( size > 0 && size <= actual && size * 10 >= actual * 9 )) || fail "EstimatedSize $size KiB for $actual KiB installed"
[ -e "$shortcut" ] || fail "no shortcut in the Start menu"
iconv -f UTF-16LE -t UTF-8 "$shortcut" 2>/dev/null | grep -q -a 'Torvak\\torvak_P.exe' ||
    strings -a "$shortcut" | grep -q 'torvak_P.exe' || fail "the Start menu's shortcut does not name the installed game"
echo "installer: Torvak $version installed over 0.9: $(find "$installed" -type f | wc -l) files, $size KiB, with its Start menu entry"

# The installed game, from its own folder.
out=$(wine "C:\\Program Files\\Torvak\\torvak_P.exe" --version 2>&1 | tr -d '\r') || fail "the installed game's --version ended with $?"
[ "$out" = "Torvak $version" ] || fail "the installed game's --version says '$out'"
wine "C:\\Program Files\\Torvak\\torvak_P.exe" >"$work/game.log" 2>&1 &
pid=$!
title='             T O R V A K  '
shown() { kill -0 "$pid" 2>/dev/null && [[ "$(wininfo window "$title" 2>/dev/null)" == *visible ]]; }
if within shown; then
    import -window root "$work/installed.png"
    [ -z "${TORVAK_E2E_SHOTS:-}" ] || cp "$work/installed.png" "$TORVAK_E2E_SHOTS/windows-installed.png"
    [ "$(convert "$work/installed.png" -crop 1x1+640+900 -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]*')" = '#008000' ] ||
        fail "the installed game shows no table"
    wininfo close "$title" || true
    status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "the installed game ended with $status"
else
    fail "the installed game opened no window: $(cat "$work/game.log")"
    kill "$pid" 2>/dev/null || true
fi

# Removed, and nothing of it left.
wine "C:\\Program Files\\Torvak\\uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with $?"
removed() { [ -z "$(value DisplayVersion)" ] && [ ! -e "$installed" ]; }
within removed || fail "the uninstaller left the game's folder or its entry"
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

[ "$failed" = 0 ] && echo "installer: installed over an older version, started, removed without a trace"
exit "$failed"
