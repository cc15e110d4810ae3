#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Windows reads from the shipped game and the setup program, asked of Windows (Wine)
# itself as Explorer asks it: the version resource of each (the changelog's version in the
# fixed numbers and the strings, the strings as their sources write them, umlauts and all,
# in the language they give: the game's German), the game's one icon group, MAINICON in German, holding torvak_P.ico's images with
# the 16-colour 32 x 32 one first, and its manifest (asInvoker, Windows 10 and 11, per-monitor
# DPI awareness v2, common controls 6).
#   resources.sh ROOT SETUP.exe     (after scripts/package windows, with the windows build's wininfo.exe)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(realpath "$1")
setup=$(realpath "$2")
game=$root/build-windows-package/setup/files/torvak_P.exe
wininfo_exe=$root/build-windows/wininfo.exe
[ -e "$game" ] && [ -e "$wininfo_exe" ] || { echo "resources: no $game or $wininfo_exe" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
version=$("$root/scripts/version")
version4=$("$root/scripts/version" --four)

read_back() { # FILE NAME
    TORVAK_WINE_BARE=1 "$here/wine.sh" "$root/build-windows/wine" "$wininfo_exe" resources "$1" 2>"$work/$2.err" |
        tr -d '\r' >"$work/$2" || fail "$2: wininfo resources ended with $?: $(cat "$work/$2.err")"
}
read_back "$game" game
read_back "$setup" setup

# NAME<TAB>VALUE of each string, in the language given.
strings_of() { sed -n "s/^string $2 //p" "$work/$1" | sort; }
compare_strings() { # NAME LANGUAGE EXPECTED-FILE
    diff <(sort "$3") <(strings_of "$1" "$2") >"$work/$1.diff" ||
        fail "$1: the version strings Windows reads differ from their source (< source, > read): $(cat "$work/$1.diff")"
}
fixed() { # NAME
    grep -qx "fileversion $version4" "$work/$1" && grep -qx "productversion $version4" "$work/$1" ||
        fail "$1: the fixed version is not $version4: $(grep -E '^(file|product)version ' "$work/$1" | tr '\n' ' ')"
}

# The game: its strings as the resource script writes them, the changelog's version in.
fixed game
grep -qx 'translation 0407 04b0' "$work/game" || fail "game: the version resource is not German, Unicode: $(grep translation "$work/game")"
sed -n 's/^ *VALUE "\([A-Za-z]*\)", "\(.*\)"$/\1\t\2/p' "$root/resources/windows/torvak_P.rc.in" |
    sed "s/@PROJECT_VERSION@/$version/g" >"$work/game.expected"
compare_strings game 0407 "$work/game.expected"
strings_of game 0407 | grep $'^FileDescription\t.*fünf' >/dev/null || fail "game: the description lost its umlaut: $(strings_of game 0407 | grep FileDescription)"

# Its icon: one group, the icon file's images in its order.
expected_icon=$(python3 - "$root/resources/icons/torvak_P.ico" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count = struct.unpack_from('<H', data, 4)[0]
images = []
for i in range(count):
    w, h, _, _, _, bits = struct.unpack_from('<BBBBHH', data, 6 + 16 * i)
    images.append('%dx%dx%d' % (w or 256, h or 256, bits))
print(' '.join(images))
PY
)
[[ "$expected_icon" == "32x32x4 "* ]] || fail "torvak_P.ico does not begin with the 32 x 32 image in 16 colours: $expected_icon"
icons=$(grep '^icon ' "$work/game" || true)
[ "$icons" = "icon MAINICON 0407 $expected_icon" ] ||
    fail "game: the icon groups are '$(tr '\n' ';' <<<"$icons")', not one MAINICON in German holding $expected_icon"

# Its manifest, read as the loader reads it: well formed, and each setting where it belongs.
sed -n '/^manifest$/,$p' "$work/game" | tail -n +2 >"$work/manifest.xml"
python3 - "$work/manifest.xml" <<'PY' || failed=1
import sys
import xml.etree.ElementTree as ET
v1, v3 = 'urn:schemas-microsoft-com:asm.v1', 'urn:schemas-microsoft-com:asm.v3'
compat = 'urn:schemas-microsoft-com:compatibility.v1'
try:
    root = ET.parse(sys.argv[1]).getroot()
except ET.ParseError as error:
    sys.exit('FAIL: game: no manifest, or not well formed: %s' % error)
def find(path):
    return root.findall(path, {'v1': v1, 'v3': v3, 'c': compat,
                               'ws5': 'http://schemas.microsoft.com/SMI/2005/WindowsSettings',
                               'ws16': 'http://schemas.microsoft.com/SMI/2016/WindowsSettings'})
problems = []
if root.tag != '{%s}assembly' % v1:
    problems.append('its root is %s' % root.tag)
levels = [e.get('level') for e in find('v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel')]
if levels != ['asInvoker']:
    problems.append('execution level %s, not asInvoker' % levels)
systems = [e.get('Id') for e in find('c:compatibility/c:application/c:supportedOS')]
if '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' not in systems:
    problems.append('no supportedOS for Windows 10 and 11: %s' % systems)
awareness = [e.text for e in find('v3:application/v3:windowsSettings/ws16:dpiAwareness')]
if awareness != ['PerMonitorV2']:
    problems.append('DPI awareness %s, not PerMonitorV2' % awareness)
controls = [e.get('version') for e in find('v1:dependency/v1:dependentAssembly/v1:assemblyIdentity')
            if e.get('name') == 'Microsoft.Windows.Common-Controls']
if controls != ['6.0.0.0']:
    problems.append('common controls %s, not 6.0.0.0' % controls)
if problems:
    sys.exit('FAIL: game: the manifest: ' + '; '.join(problems))
PY

# The setup program: its strings as torvak.nsi writes them, in the language it gives them.
fixed setup
nsi=$root/packaging/windows/torvak.nsi
# German, as its pages are: Explorer shows a neutral or English description to a German player.
case "$(sed -n 's/^VIAddVersionKey \/LANG=\([^ ]*\) .*/\1/p' "$nsi" | sort -u)" in
    '${LANG_GERMAN}' | 1031) language=0407 ;;
    *) language=0407; fail "torvak.nsi gives its version strings another language than German, or more than one" ;;
esac
# NSIS declares the language's Windows code page beside it (1252 for German, 04e4); the strings
# themselves are UTF-16 as in every version resource, which the umlaut below shows.
grep -qx "translation $language 04e4" "$work/setup" ||
    fail "setup: the version resource is not of language $language with its code page 1252: $(grep translation "$work/setup")"
{
    echo "s/\${VERSION}/$version/g"
    sed -n 's/^!define \([A-Z_]*\) "\([^"]*\)"$/s\/${\1}\/\2\/g/p' "$nsi"
} >"$work/defines.sed"
sed -n 's/^VIAddVersionKey \/LANG=[^ ]* "\([A-Za-z]*\)" "\(.*\)"$/\1\t\2/p' "$nsi" | sed -f "$work/defines.sed" >"$work/setup.expected"
[ -s "$work/setup.expected" ] || fail "torvak.nsi gives the setup program no version strings"
compare_strings setup "$language" "$work/setup.expected"
strings_of setup 0407 | grep $'^FileDescription\t.*für' >/dev/null || fail "setup: the description lost its umlaut: $(strings_of setup 0407 | grep FileDescription)"

[ "$failed" = 0 ] && echo "resources: the game's and the setup program's version $version, the game's MAINICON ($expected_icon) and manifest read back as built"
exit "$failed"
