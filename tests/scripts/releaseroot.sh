#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# releaseroot.sh SOURCE_DIR RELEASE: from inside the release root (scripts/releaseroot), each
# way a process there could reach the host fails: its ids and namespaces, the kernel's
# settings, cgroups, devices, the host's /tmp and sockets; its /tmp holds what a session
# expects; an entry gives back the status and leaves nothing behind. Skipped where there is
# no root set up, as inside a root itself.
set -euo pipefail
source_dir=$1
release=$2
releaseroot=$source_dir/scripts/releaseroot
folder=$("$releaseroot" "$release" path)
if [ ! -e "$folder/set-up" ]; then
    echo "skipped: no $release root set up in $folder (scripts/releaseroot $release prepare makes it)"
    exit 77
fi
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
enter() { "$releaseroot" "$release" "$@"; }
# Runs a command inside that must fail, with a message holding the given words.
refused() { # what words command
    local out status=0
    out=$(enter "$3" 2>&1) || status=$?
    if [ "$status" -eq 0 ]; then
        fail "$1 succeeded inside the root"
    elif [[ "$out" != *"$2"* ]]; then
        fail "$1 failed, but not with \"$2\": $out"
    fi
}

mark=torvak-root-$$
listener=
cleanup() {
    [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
    rm -f "/tmp/$mark"
}
trap cleanup EXIT

status=0
enter 'exit 3' || status=$?
[ "$status" -eq 3 ] || fail "the command ended with 3, the entry with $status"

# Root inside is an id of the host's subordinate range, never the host's root.
for map in uid_map gid_map; do
    enter "cat /proc/self/$map" | awk -v map="$map" '
        $2 <= 0 && 0 < $2 + $3 { bad = 1; print "maps the host'"'"'s root: " $0 }
        END { exit bad }' || fail "the root's $map maps the host's root"
done
[ "$(enter 'id -u')" = 0 ] || fail "the command does not run as root inside"

# Namespaces of its own, none the host's: a shared IPC namespace would let the root reach the
# host's shared memory and message queues, as an X server's clients use them.
for ns in user mnt pid ipc uts net; do
    inside=$(enter "readlink /proc/self/ns/$ns") || inside=
    [ -n "$inside" ] && [ "$inside" != "$(readlink "/proc/self/ns/$ns")" ] ||
        fail "the root's $ns namespace is the host's (${inside:-unreadable})"
done

# The folders a booted system gives every session in /tmp: Xwayland won't make its own.
for dir in /tmp/.X11-unix /tmp/.ICE-unix; do
    got=$(enter "stat -c '%a %F %u' $dir" 2>&1) || true
    [ "$got" = "1777 directory 0" ] || fail "$dir in the root: $got"
done

# The kernel's view: /sys with its cgroups and /proc/sys are read-only, whatever the root's
# ids could write there (in its own network namespace, its network settings).
refused "creating a file at the top of /sys/fs/cgroup" "Read-only file system" 'touch /sys/fs/cgroup/torvak'
refused "creating a cgroup" "Read-only file system" \
    'for c in /sys/fs/cgroup/*/; do mkdir "$c/torvak" || exit 1; done; [ -n "$c" ]'
refused "writing a network setting under /proc/sys" "Read-only file system" \
    'cat /proc/sys/net/ipv4/ip_default_ttl >/proc/sys/net/ipv4/ip_default_ttl'
refused "creating a device node" "Operation not permitted" 'mknod /tmp/null c 1 3'

# A /dev of its own, with the usual devices and nothing of the host's.
devices=$(enter 'cd /dev && echo *')
[ "$devices" = "fd full null ptmx pts random shm stderr stdin stdout tty urandom zero" ] ||
    fail "/dev in the root holds: $devices"
enter 'head -c 8 /dev/urandom | wc -c | grep -qx 8 && echo x >/dev/null && python3 -c "import os, pty; pty.openpty()"' ||
    fail "the root's devices or its pseudo-terminals don't work"

# A process left running in the background, in a session of its own. Deadlines, not counts
# of tries, generous for a loaded machine.
enter "setsid sleep 3$$ </dev/null >/dev/null 2>&1 &
    end=\$((\$(date +%s) + 60)); while [ \$(date +%s) -lt \$end ]; do pgrep -fx 'sleep 3$$' >/dev/null && exit; sleep 0.1; done; exit 1" ||
    fail "the background process did not start in the root"
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
    pgrep -fx "sleep 3$$" >/dev/null || break
    sleep 0.1
done
! pgrep -fx "sleep 3$$" >/dev/null || fail "a process started in the root outlives the entry"
mounts=$(awk -v r="$(realpath "$folder")/" 'index($2, r) == 1' /proc/mounts)
[ -z "$mounts" ] || fail "mounts left in the root: $mounts"

# The host's files in /tmp, a socket like an X server's (@/tmp/.X11-unix/X<n>) and one on
# the host's loopback.
touch "/tmp/$mark"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -c '
import socket, sys, time
a = socket.socket(socket.AF_UNIX)
a.bind("\0" + sys.argv[1])
a.listen()
t = socket.socket()
t.bind(("127.0.0.1", int(sys.argv[2])))
t.listen()
time.sleep(600)' "$mark" "$port" &
listener=$!
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
    grep -q "@$mark" /proc/net/unix && break
    sleep 0.1
done
grep -q "@$mark" /proc/net/unix || fail "the host's listening socket did not come up"
enter "[ ! -e /tmp/$mark ]" || fail "the host's /tmp is seen in the root"
enter "python3 -c '
import socket, sys
for family, address in ((socket.AF_UNIX, \"\\0$mark\"), (socket.AF_INET, (\"127.0.0.1\", $port))):
    s = socket.socket(family)
    try:
        s.connect(address)
    except OSError:
        continue
    sys.exit(1)'" || fail "a socket the host listens on is reached from the root"

[ "$failed" = 0 ] || exit 1
echo "releaseroot: the $release root maps no host root, shares no namespace with the host, can't write the kernel's settings, cgroups or devices, reaches none of the host's sockets, and leaves nothing behind"
