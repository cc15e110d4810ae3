#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# releaseroot_mend.sh SOURCE_DIR RELEASE: a set-up of the release root killed half-way (dpkg in
# the middle of configuring a package, as when scripts/test is stopped while the root is set
# up) is mended by the next prepare, which says so. Skipped where there is no root set up.
set -euo pipefail
source_dir=$(realpath "$1")
release=$2
folder=$("$source_dir/scripts/releaseroot" "$release" path)
if [ ! -e "$folder/set-up" ]; then
    echo "skipped: no $release root set up in $folder (scripts/releaseroot $release prepare makes it)"
    exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
stopped=
cleanup() {
    [ -z "$stopped" ] || kill -- "-$stopped" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A copy of the tree whose set-up installs a package that waits in its configuration, while
# /run (empty at every entry) holds the word to wait.
git -C "$source_dir" ls-files --cached --others --exclude-standard -z |
    (cd "$source_dir" && tar --null -T - -cf -) | tar -xf - -C "$work" --one-top-level=tree
mkdir -p "$work/pkg/DEBIAN"
cat >"$work/pkg/DEBIAN/control" <<'CONTROL'
Package: torvak-halfway
Version: 1
Architecture: all
Maintainer: Torvak tests <tests@torvak.invalid>
Description: configured only when nothing holds it
CONTROL
cat >"$work/pkg/DEBIAN/postinst" <<POSTINST
#!/bin/sh
if [ -e /run/torvak-hold ]; then
    touch /src/torvak/halfway-$$
    sleep 600
fi
POSTINST
chmod 755 "$work/pkg/DEBIAN/postinst"
dpkg-deb --root-owner-group --build "$work/pkg" "$work/tree/halfway.deb" >/dev/null
printf '#!/bin/sh\ntouch /run/torvak-hold\nexec dpkg -i halfway.deb\n' >"$work/tree/scripts/setup"

setsid "$work/tree/scripts/releaseroot" "$release" prepare </dev/null >"$work/first.log" 2>&1 &
stopped=$!
deadline=$((SECONDS + 300))
while ((SECONDS < deadline)); do
    [ ! -e "$folder/fs/src/torvak/halfway-$$" ] || break
    kill -0 "$stopped" 2>/dev/null || { cat "$work/first.log" >&2; fail "the planted set-up ended before it was stopped"; }
    sleep 0.2
done
[ -e "$folder/fs/src/torvak/halfway-$$" ] || fail "the planted set-up never reached its package's configuration"
kill -- "-$stopped"
wait "$stopped" 2>/dev/null || true
stopped=
[ ! -e "$folder/set-up" ] || fail "a set-up that was stopped is marked as finished"

"$source_dir/scripts/releaseroot" "$release" prepare </dev/null >"$work/second.log" 2>&1 ||
    { cat "$work/second.log" >&2; fail "the next prepare failed"; }
grep -q "^releaseroot: the $release root's last set-up did not finish" "$work/second.log" ||
    { cat "$work/second.log" >&2; fail "the next prepare did not say it mends the root"; }
grep -qx "releaseroot: the $release root is mended" "$work/second.log" ||
    { cat "$work/second.log" >&2; fail "the next prepare did not mend the root"; }
"$source_dir/scripts/releaseroot" "$release" \
    '[ -z "$(dpkg --audit)" ] && dpkg-query -W -f="\${Status}" torvak-halfway | grep -qx "install ok installed" && dpkg --purge torvak-halfway >/dev/null' ||
    fail "dpkg in the root is not whole after the mending"
[ -e "$folder/set-up" ] || fail "the mended root is not marked as set up"
echo "releaseroot: a set-up stopped half-way through dpkg is mended by the next prepare"
