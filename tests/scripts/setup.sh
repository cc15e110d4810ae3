#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/setup installs for playing and for the tests, on a system where dpkg-query,
# apt-get, apt-cache, sudo and id are stand-ins: a player's set-up brings none of the test
# bench, nor what only the card-art generator or only a Qt before 6.8 builds with.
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
# The Qt apt would install: QT_CANDIDATE, or none known where it is empty; with NO_LISTS, none
# known until apt-get update has run, as in a fresh root.
cat >"$work/bin/apt-cache" <<'STUB'
#!/bin/sh
[ -n "$QT_CANDIDATE" ] || exit 0
[ -z "$NO_LISTS" ] || grep -q "^apt-get update" "$LOG" || exit 0
printf 'qt6-base-dev:\n  Installed: (none)\n  Candidate: %s\n' "$QT_CANDIDATE"
STUB
printf '#!/bin/sh\necho sudo >>"$LOG"\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$work/bin/id"
chmod +x "$work/bin/"*
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
run() { # installed uid arguments...
    local installed=$1 uid=$2
    shift 2
    : >"$work/log"
    env PATH="$work/bin:$PATH" INSTALLED="$installed" FAKE_UID="$uid" LOG="$work/log" QT_CANDIDATE="${candidate-6.8.2+dfsg-9}" \
        "$setup" "$@" >"$work/out" 2>&1
}

# The test bench, which a player never needs.
bench="gnome-shell mutter kwin-wayland kwin-x11 orca weston openbox valgrind lintian python3-dbusmock xvfb"

# What only a Qt before 6.8 builds with (the rules window's Wayland role), and the card-art
# generator (off unless asked for).
old_qt="qt6-base-private-dev libwayland-dev"
cardart=libjpeg62-turbo-dev

# arguments | the Qt apt offers ("-": apt knows no qt6-base-dev) | listed | not listed
rows=(
    "--dry-run              | 6.8.2+dfsg-9   | cmake qt6-base-dev qt6-wayland qt6-qpa-plugins fonts-dejavu-core | $bench $old_qt $cardart"
    "--dry-run              | 6.4.2+dfsg-10  | cmake qt6-base-dev $old_qt | $bench $cardart"
    "--dry-run              | 6.11.2+dfsg-1  | cmake qt6-base-dev | $old_qt $cardart"
    "--dry-run              | -              | cmake | $old_qt $cardart"
    "--dry-run              | (none)         | cmake | $old_qt $cardart"
    "--dry-run cardart      | 6.8.2+dfsg-9   | cmake $cardart | $old_qt $bench cardart"
    "--tests --dry-run      | 6.8.2+dfsg-9   | cmake qt6-wayland $bench | $old_qt $cardart"
    "--tests --dry-run      | 6.4.2+dfsg-10  | cmake $bench $old_qt | $cardart"
    "--dry-run clang-tidy   | 6.8.2+dfsg-9   | cmake clang-tidy | $bench"
)
for row in "${rows[@]}"; do
    IFS='|' read -r arguments candidate listed absent <<<"$row"
    read -r -a words <<<"$arguments"; arguments="${words[*]}"
    candidate=${candidate// /}; [ "$candidate" != - ] || candidate=
    # shellcheck disable=SC2086
    run "" 0 $arguments || fail "setup $arguments ended with $?"
    for name in $listed; do grep -qx "$name" "$work/out" || fail "setup $arguments with Qt ${candidate:-unknown} does not list $name"; done
    for name in $absent; do ! grep -qx "$name" "$work/out" || fail "setup $arguments with Qt ${candidate:-unknown} lists $name"; done
    [ ! -s "$work/log" ] || fail "setup $arguments installed: $(cat "$work/log")"
done
unset candidate

# A fresh root has no package lists: the Qt is known once they are updated, and where it still
# isn't, the headers come too. The Qt apt gives | installed | not installed
for row in "6.8.2+dfsg-9 | cmake | $old_qt" "6.4.2+dfsg-10 | cmake $old_qt | " "- | cmake $old_qt | "; do
    IFS='|' read -r candidate listed absent <<<"$row"
    candidate=${candidate// /}; [ "$candidate" != - ] || candidate=
    NO_LISTS=1 run "" 0 || fail "setup without package lists, Qt ${candidate:-unknown}, ended with $?: $(cat "$work/out")"
    installs=" $(grep '^apt-get install' "$work/log" | tr '\n' ' ') "
    for name in $listed; do [[ "$installs" == *" $name "* ]] || fail "setup without package lists, Qt ${candidate:-unknown}, does not install $name: $installs"; done
    for name in $absent; do [[ "$installs" != *" $name "* ]] || fail "setup without package lists, Qt ${candidate:-unknown}, installs $name: $installs"; done
done
unset candidate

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
