#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/setup installs for playing and for the tests, on a system where dpkg, apt-get,
# sudo and id are stand-ins: a player's set-up brings none of the test bench.
#   setup.sh SOURCE_DIR
set -euo pipefail
setup="$1/scripts/setup"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Installed: the names in INSTALLED. apt-get and sudo write what they were asked to the log.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
for name in $INSTALLED; do [ "$name" != "$last" ] || { echo "install ok installed"; exit 0; }; done
exit 1
STUB
printf '#!/bin/sh\necho "apt-get $*" >>"$LOG"\n' >"$work/bin/apt-get"
printf '#!/bin/sh\necho sudo >>"$LOG"\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$work/bin/id"
chmod +x "$work/bin/"*
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
run() { # installed uid arguments...
    local installed=$1 uid=$2
    shift 2
    : >"$work/log"
    env PATH="$work/bin:$PATH" INSTALLED="$installed" FAKE_UID="$uid" LOG="$work/log" "$setup" "$@" >"$work/out" 2>&1
}

# The test bench, which a player never needs.
bench="gnome-shell mutter kwin-wayland kwin-x11 orca weston openbox valgrind lintian python3-dbusmock xvfb"

# arguments | listed | not listed
rows=(
    "--dry-run                 | cmake qt6-base-dev qt6-wayland qt6-qpa-plugins fonts-dejavu-core libjpeg62-turbo-dev | $bench"
    "--tests --dry-run         | cmake qt6-wayland $bench | "
    "--dry-run clang-tidy      | cmake clang-tidy | $bench"
)
for row in "${rows[@]}"; do
    IFS='|' read -r arguments listed absent <<<"$row"
    read -r -a words <<<"$arguments"; arguments="${words[*]}"
    # shellcheck disable=SC2086
    run "" 0 $arguments || fail "setup $arguments ended with $?"
    for name in $listed; do grep -qx "$name" "$work/out" || fail "setup $arguments does not list $name"; done
    for name in $absent; do ! grep -qx "$name" "$work/out" || fail "setup $arguments lists $name"; done
    [ ! -s "$work/log" ] || fail "setup $arguments installed: $(cat "$work/log")"
done

# Only what is missing.
run "cmake orca" 0 --tests --dry-run
! grep -qxE 'cmake|orca' "$work/out" || fail "setup lists what is installed: $(grep -xE 'cmake|orca' "$work/out")"
run "" 0 --tests --dry-run
run "$(cat "$work/out")" 1000 --tests
grep -q "all packages present" "$work/out" && [ ! -s "$work/log" ] || fail "setup with everything installed: $(cat "$work/out" "$work/log")"

# A user goes through sudo, root doesn't; the desktops come without what they recommend, the
# build tools with it.
for uid in 0 1000; do
    run "" "$uid" --tests || fail "setup --tests as $uid ended with $?"
    if [ "$uid" = 0 ]; then ! grep -qx sudo "$work/log" || fail "setup calls sudo as root"
    else grep -qx sudo "$work/log" || fail "setup as a user does not call sudo"; fi
    grep -E '^apt-get install .*--no-install-recommends.* orca( |$)' "$work/log" >/dev/null ||
        fail "orca not installed without its recommendations: $(cat "$work/log")"
    grep -E '^apt-get install ' "$work/log" | grep -v -- --no-install-recommends | grep -qw cmake ||
        fail "cmake not installed with its recommendations: $(cat "$work/log")"
done

[ "$failed" -eq 0 ] && echo "setup: ok"
