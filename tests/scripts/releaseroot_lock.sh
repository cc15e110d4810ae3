#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# releaseroot_lock.sh SOURCE_DIR RELEASE: scripts/releaseroot's lock. A command that comes
# while a prepare holds it waits, and reads the set-up mark the prepare leaves; discard keeps
# the lock file it holds; and, in a root set up, a prepare waits for a command running there.
# The first two on a stand-in root of their own; the last skipped where no root is set up.
set -euo pipefail
source_dir=$(realpath "$1")
release=$2
releaseroot=$source_dir/scripts/releaseroot
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
command -v newuidmap >/dev/null && [ -n "$(awk -F: -v u="$(id -un)" '$1 == u' /etc/subuid 2>/dev/null)" ] ||
    { echo "skipped: no subordinate ids or newuidmap for the roots here"; exit 77; }
work=$(mktemp -d)
started=()
planted=()
cleanup() {
    local pid
    for pid in ${started[@]+"${started[@]}"}; do kill -- "-$pid" 2>/dev/null || true; done
    rm -f ${planted[@]+"${planted[@]}"}
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to SECONDS for the file to hold the words.
says() { # file words seconds
    local _
    for _ in $(seq "$(($3 * 10))"); do
        ! grep -qF -- "$2" "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# A stand-in root: its folder with a lock, and a tree that is no system.
stand_in() { # name
    mkdir -p "$work/$1/$release/fs/src"
    touch "$work/$1/$release/lock"
    echo "$work/$1"
}

command_waits_for_prepare() {
    local roots folder
    roots=$(stand_in waits)
    folder=$roots/$release
    # A prepare half-way: the lock held, the mark not yet made.
    setsid flock --exclusive "$folder/lock" bash -c 'touch "$1"; while [ ! -e "$2" ]; do sleep 0.05; done; touch "$3"' \
        hold "$work/held" "$work/go" "$folder/set-up" </dev/null >/dev/null 2>&1 &
    started+=($!)
    for _ in $(seq 100); do [ ! -e "$work/held" ] || break; sleep 0.1; done
    [ -e "$work/held" ] || { fail "the stand-in prepare did not take the lock"; return; }
    setsid env TORVAK_ROOTS="$roots" "$releaseroot" "$release" true </dev/null >"$work/command.log" 2>&1 &
    started+=($!)
    local command=$!
    says "$work/command.log" "waiting for another use of the $release root" 10 ||
        fail "a command beside a prepare did not wait for it: $(cat "$work/command.log")"
    touch "$work/go"
    wait "$command" 2>/dev/null || true
    ! grep -q "root is not set up" "$work/command.log" ||
        fail "a command beside a prepare read the mark before the prepare was done: $(cat "$work/command.log")"
}

discard_keeps_lock() {
    local roots folder before after left
    roots=$(stand_in discard)
    folder=$roots/$release
    touch "$folder/set-up" "$folder/mmdebstrap.log" "$folder/fs/src/file"
    mkdir -p "$folder/fs.new/etc"
    before=$(stat -c %i "$folder/lock")
    TORVAK_ROOTS="$roots" "$releaseroot" "$release" discard </dev/null >"$work/discard.log" 2>&1 ||
        fail "discard failed: $(cat "$work/discard.log")"
    after=$(stat -c %i "$folder/lock" 2>/dev/null) || after=none
    [ "$after" = "$before" ] || fail "discard did not keep the lock file it held (inode $before, now $after)"
    left=$(find "$folder" -mindepth 1 -maxdepth 1 ! -name lock -printf '%f ' 2>/dev/null) || true
    [ -z "$left" ] || fail "discard left $left"
}

# A command in the root that runs until told to end, and a prepare of the tree itself beside
# it: the root's legs run in the tree the last prepare copied in, so that must be this one.
prepare_waits_for_command() {
    local folder
    folder=$("$releaseroot" "$release" path)
    if [ ! -e "$folder/set-up" ]; then
        echo "skipped: a prepare beside a command: no $release root set up in $folder"
        return
    fi
    local running=/var/tmp/torvak-running-$$ go=/var/tmp/torvak-go-$$
    planted+=("$folder/fs$running" "$folder/fs$go")
    setsid "$releaseroot" "$release" "touch $running; while [ ! -e $go ]; do sleep 0.1; done; rm -f $running $go" \
        </dev/null >"$work/running.log" 2>&1 &
    started+=($!)
    local command=$!
    for _ in $(seq 300); do [ ! -e "$folder/fs$running" ] || break; sleep 0.1; done
    [ -e "$folder/fs$running" ] || { fail "the command in the root did not start: $(cat "$work/running.log")"; return; }
    setsid "$releaseroot" "$release" prepare </dev/null >"$work/prepare.log" 2>&1 &
    started+=($!)
    local prepare=$!
    says "$work/prepare.log" "waiting for another use of the $release root" 10 ||
        fail "a prepare did not wait for the command running in the root: $(cat "$work/prepare.log")"
    [ -e "$folder/set-up" ] || fail "a prepare took the mark away while a command ran in the root"
    touch "$folder/fs$go"
    wait "$command" || fail "the command in the root ended with $?: $(cat "$work/running.log")"
    local status=0
    wait "$prepare" || status=$?
    [ "$status" = 0 ] && [ -e "$folder/set-up" ] ||
        fail "the prepare after the command ended with $status: $(cat "$work/prepare.log")"
}

for row in command_waits_for_prepare discard_keeps_lock prepare_waits_for_command; do
    "$row"
done

[ "$failed" = 0 ] || exit 1
echo "releaseroot: a command waits for a prepare and reads its mark after it, discard keeps its lock, a prepare waits for a command"
