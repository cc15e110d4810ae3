#!/usr/bin/env bash
# installed.sh <build dir> <scratch prefix>: cmake --install into the prefix, then check that a
# desktop finds the game there: program, valid menu entry, icon at every size it names,
# software-centre entry and manual page.
set -euo pipefail
build="$1"
prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "installed.sh: $*" >&2; exit 1; }

[ -x "$prefix/bin/torvak_P" ] || fail "no executable bin/torvak_P"
entry="$prefix/share/applications/io.github.torvak.Torvak.desktop"
[ -f "$entry" ] || fail "no share/applications/io.github.torvak.Torvak.desktop"
desktop-file-validate "$entry" || fail "io.github.torvak.Torvak.desktop does not validate"
for line in "Name=Torvak" "Exec=torvak_P" "Icon=torvak" "Categories=Game;CardGame;"; do
    grep -qx "$line" "$entry" || fail "io.github.torvak.Torvak.desktop lacks $line"
done
grep -q '^Comment=.*Spieler' "$entry" || fail "io.github.torvak.Torvak.desktop has no German Comment"

sizes=0
for dir in "$prefix"/share/icons/hicolor/*/apps; do
    size="$(basename "$(dirname "$dir")")"
    [ -f "$dir/torvak.png" ] || fail "no torvak.png in $dir"
    [ "$(identify -format '%wx%h' "$dir/torvak.png")" = "$size" ] || fail "icon in $size is $(identify -format '%wx%h' "$dir/torvak.png")"
    sizes=$((sizes + 1))
done
[ -f "$prefix/share/icons/hicolor/32x32/apps/torvak.png" ] || fail "no 32x32 icon"
[ -f "$prefix/share/metainfo/io.github.torvak.Torvak.metainfo.xml" ] || fail "no metainfo for software centres"
[ -f "$prefix/share/man/man6/torvak_P.6.gz" ] || fail "no manual page"
echo "installed: program, menu entry and $sizes icon sizes"
