#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# installed.sh <build dir> <scratch prefix>: cmake --install into the prefix, then check that a
# desktop finds the game there: program, valid menu entry, icon at every size it names,
# software-centre entry and manual page.
set -euo pipefail
build="$1"
prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "installed.sh: $*" >&2; exit 1; }
# The desktops find the menu entry, the icon and the software-centre entry by one id.
id=io.github.torvak.Torvak

[ -x "$prefix/bin/torvak_P" ] || fail "no executable bin/torvak_P"
entry="$prefix/share/applications/$id.desktop"
[ -f "$entry" ] || fail "no share/applications/$id.desktop"
desktop-file-validate "$entry" || fail "$id.desktop does not validate"
for line in "Name=Torvak" "Exec=torvak_P" "Icon=$id" "Categories=Game;CardGame;"; do
    grep -qx "$line" "$entry" || fail "$id.desktop lacks $line"
done
grep -q '^Comment=.*Spieler' "$entry" || fail "$id.desktop has no German Comment"

sizes=0
for dir in "$prefix"/share/icons/hicolor/*/apps; do
    size="$(basename "$(dirname "$dir")")"
    [ "$(ls "$dir")" = "$id.png" ] || fail "$dir holds $(ls "$dir"), not $id.png"
    [ "$(identify -format '%wx%h' "$dir/$id.png")" = "$size" ] || fail "icon in $size is $(identify -format '%wx%h' "$dir/$id.png")"
    sizes=$((sizes + 1))
done
[ -f "$prefix/share/icons/hicolor/32x32/apps/$id.png" ] || fail "no 32x32 icon"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo for software centres"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $id.desktop"
[ -f "$prefix/share/man/man6/torvak_P.6.gz" ] || fail "no manual page"
echo "installed: program, menu entry and $sizes icon sizes"
