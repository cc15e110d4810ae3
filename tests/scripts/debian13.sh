#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# debian13.sh <source dir>: a command run in the Debian 13 root (scripts/debian13) gives back
# its status and leaves nothing behind on the host, neither a process it started nor a mount;
# and inside, the host's /tmp and abstract sockets (where X servers and buses listen) are out
# of reach. Skipped where there is no root to enter, as inside the root itself.
set -euo pipefail
source_dir=$1
rootfs=${TORVAK_DEBIAN13_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/torvak/debian13}
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: entering the Debian 13 root needs root"
    exit 77
fi
if [ ! -e "$rootfs/src/torvak/scripts/debian13" ]; then
    echo "skipped: no Debian 13 root at $rootfs (scripts/debian13 prepare makes it)"
    exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
enter() { "$source_dir/scripts/debian13" "$@"; }

mark=torvak-leg-$$
listener=
cleanup() {
    [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
    rm -f "/tmp/$mark"
}
trap cleanup EXIT

status=0
enter 'exit 3' || status=$?
[ "$status" -eq 3 ] || fail "the command ended with 3, the entry with $status"

# A process left running in the background, in a session of its own.
enter "setsid sleep 3$$ </dev/null >/dev/null 2>&1 & sleep 0.5; pgrep -fx 'sleep 3$$' >/dev/null" ||
    fail "the background process did not start in the root"
for _ in $(seq 20); do
    pgrep -fx "sleep 3$$" >/dev/null || break
    sleep 0.1
done
! pgrep -fx "sleep 3$$" >/dev/null || fail "a process started in the root outlives the entry"
mounts=$(awk -v r="$(realpath "$rootfs")/" 'index($2, r) == 1' /proc/mounts)
[ -z "$mounts" ] || fail "mounts left in the root: $mounts"

# The host's files in /tmp and a socket like an X server's (@/tmp/.X11-unix/X<n>).
touch "/tmp/$mark"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind("\0" + sys.argv[1])
s.listen()
time.sleep(60)' "$mark" &
listener=$!
for _ in $(seq 50); do
    grep -q "@$mark" /proc/net/unix && break
    sleep 0.1
done
grep -q "@$mark" /proc/net/unix || fail "the host's listening socket did not come up"
enter "[ ! -e /tmp/$mark ]" || fail "the host's /tmp is seen in the root"
enter "python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
try:
    s.connect(\"\\0$mark\")
except OSError:
    sys.exit(0)
sys.exit(1)'" || fail "the host's abstract socket is reached from the root"
echo "debian13: an entry gives back the status, leaves no process or mount, sees none of the host's /tmp and sockets"
