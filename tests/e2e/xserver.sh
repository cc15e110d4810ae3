#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X server of its own and ends with the command's status. The
# server picks a free display number itself (-displayfd), so tests that start at the same
# moment never race for one, and it names the number only once it takes connections.
# Usage: xserver.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENTS...]
set -euo pipefail

server_args=(-screen 0 1280x1024x24)
if [ "${1:-}" = -s ]; then
    read -r -a server_args <<<"$2"
    shift 2
fi

dir=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT

# Without -noreset the server starts over whenever its last client leaves, and refuses the
# next one for that moment: a helper that asks it something before the window manager starts
# would leave the window manager without a display.
Xvfb -displayfd 3 -nolisten tcp -noreset "${server_args[@]}" 3>"$dir/display" 2>"$dir/server.log" &
server=$!
# A deadline rather than a count of tries: on a loaded machine each try takes longer too.
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
    grep -q '^[0-9]' "$dir/display" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || { echo "xserver: Xvfb ended: $(cat "$dir/server.log")" >&2; exit 1; }
    sleep 0.1
done
grep -q '^[0-9]' "$dir/display" || { echo "xserver: Xvfb named no display: $(cat "$dir/server.log")" >&2; exit 1; }

status=0
DISPLAY=":$(head -n 1 "$dir/display")" "$@" || status=$?
exit "$status"
