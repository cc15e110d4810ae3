#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# releaseroot_user.sh SOURCE_DIR: scripts/releaseroot reads the Debian archive from apt's
# sources, one-line and deb822 alike; and run by a user who is not root, with no terminal and
# no way to gain root, it neither asks for a password nor waits: a file of the tree it can't
# read stops it with the file's name, and ids it lacks with one line saying so.
set -euo pipefail
source_dir=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# The mirrors: sources file(s), then the lines expected ("-" for none). This system's codename
# is one of the suites that name the archive.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cases=(
    "one-line, with options and a slash at the end" "list" "deb [arch=amd64 signed-by=/k.gpg] http://mirror.example/debian/ $codename main
deb http://mirror.example/debian $codename-updates main
deb-src http://other.example/debian $codename main
deb http://security.example/debian-security $codename-security main" "archive http://mirror.example/debian|security http://security.example/debian-security"
    "deb822, with comments and a disabled entry first" "sources" "# a frozen archive
Types: deb
URIs: http://disabled.example/debian
Suites: $codename
Components: main
Enabled: no

Types: deb deb-src
# comment inside
URIs: http://snapshot.example/archive/debian/20250520T000000Z
Suites: $codename $codename-updates
Components: main

Types: deb
URIs: http://snapshot.example/archive/debian-security/20250520T000000Z
Suites: $codename-security
Components: main" "archive http://snapshot.example/archive/debian/20250520T000000Z|security http://snapshot.example/archive/debian-security/20250520T000000Z"
    "another vendor's sources and no security archive" "list" "deb https://vendor.example/apt nodistro main
deb http://mirror.example/debian stable main" "archive http://mirror.example/debian"
)
for ((i = 0; i < ${#cases[@]}; i += 4)); do
    printf '%s\n' "${cases[i + 2]}" >"$work/case.${cases[i + 1]}"
    got=$("$source_dir/scripts/releaseroot" mirrors "$work/case.${cases[i + 1]}" | paste -sd'|') || true
    [ "$got" = "${cases[i + 3]}" ] || fail "mirrors, ${cases[i]}: \"$got\", not \"${cases[i + 3]}\""
done

# A small tree with the script, as a user who is not root sees it, and a sudo that tells
# when it is called.
command -v setpriv >/dev/null || { echo "skipped: setpriv not found"; exit 77; }
user=nobody
mkdir -p "$work/tree/scripts" "$work/bin" "$work/roots"
cp "$source_dir/scripts/releaseroot" "$source_dir/scripts/common.sh" "$work/tree/scripts/"
echo game >"$work/tree/readable"
echo secret >"$work/tree/unreadable"
chmod 000 "$work/tree/unreadable"
printf '#!/bin/sh\ntouch %s/sudo-called\nexit 1\n' "$work" >"$work/bin/sudo"
chmod 755 "$work/bin/sudo"
chmod -R a+rX "$work/tree/scripts" "$work/tree/readable" "$work/bin"
chown "$user" "$work/roots"
as_user() {
    timeout 120 setsid setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
        env -i PATH="$work/bin:/usr/sbin:/usr/bin:/sbin:/bin" HOME=/nonexistent TORVAK_ROOTS="$work/roots" \
        "$work/tree/scripts/releaseroot" trixie prepare </dev/null >"$work/out" 2>"$work/err"
}
status=0
as_user || status=$?
[ "$status" -ne 0 ] || fail "a tree with a file it can't read was taken"
[ "$status" -ne 124 ] || fail "it waited until killed"
grep -q "unreadable.*Permission denied" "$work/err" && grep -q "^releaseroot: could not read the tree" "$work/err" ||
    fail "the file it can't read did not stop it with its name: $(cat "$work/err")"

chmod 644 "$work/tree/unreadable"
status=0
as_user || status=$?
[ "$status" -ne 124 ] || fail "it waited until killed, without the ids it needs"
if [ "$status" -eq 0 ]; then
    echo "note: $user has subordinate ids here, and the root was made"
elif [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -Eq "^releaseroot: .*(subordinate ids for $user|newuidmap)" "$work/err"; then
    fail "without subordinate ids it did not end with one line saying so: $(cat "$work/err")"
fi
[ ! -e "$work/sudo-called" ] || fail "sudo was called"

# Root without subordinate ids, as on a new machine, whose /etc has neither file: two roots
# used side by side give root one range of its own, unprivileged. In a copy of /etc.
if [ "$(id -u)" -eq 0 ] && command -v newuidmap >/dev/null; then
    cp -a /etc "$work/etc"
    rm -f "$work/etc/subuid" "$work/etc/subgid"
    mkdir -p "$work/ids/trixie" "$work/ids/forky"
    touch "$work/ids/trixie/set-up" "$work/ids/forky/set-up"
    unshare --mount bash -c '
        mount --bind "$1/etc" /etc
        export TORVAK_ROOTS=$1/ids
        "$2" trixie true >"$1/ids1" 2>&1 &
        "$2" forky true >"$1/ids2" 2>&1
        wait' ids "$work" "$source_dir/scripts/releaseroot" || true
    for file in subuid subgid; do
        ranges=$(grep -c '^root:' "$work/etc/$file" 2>/dev/null || true)
        [ "$ranges" = 1 ] || fail "root was given $ranges ranges in /etc/$file: $(cat "$work/etc/$file" "$work/ids1" "$work/ids2" 2>&1)"
        grep -q '^root:[1-9][0-9]*:65536$' "$work/etc/$file" || fail "root's range in /etc/$file: $(cat "$work/etc/$file")"
    done
fi

[ "$failed" = 0 ] || exit 1
echo "releaseroot: the archive read from apt's sources; as a user who is not root, no password asked, one line for what is missing"
