#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# When scripts/run finds a display to start the game on, and when it gives its hint instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failed=0

# expected (yes/no), then the environment.
check() {
    local expected=$1 got=no
    shift
    if env -i PATH="$PATH" "$@" bash -c "source '$root/scripts/common.sh'; display_available"; then got=yes; fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL: display_available with ${*:-nothing set} is $got, not $expected" >&2
        failed=1
    fi
}

check no
check yes DISPLAY=:1
check yes WAYLAND_DISPLAY=wayland-1
check no QT_QPA_PLATFORM=xcb
check no QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-1
check yes QT_QPA_PLATFORM=xcb DISPLAY=:1
check no QT_QPA_PLATFORM=wayland DISPLAY=:1 XDG_RUNTIME_DIR="$runtime"
check yes QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-1
check yes QT_QPA_PLATFORM='wayland;xcb' DISPLAY=:1
check no QT_QPA_PLATFORM='wayland;xcb' XDG_RUNTIME_DIR="$runtime"
check yes QT_QPA_PLATFORM=offscreen

[ "$failed" -eq 0 ] && echo "display: ok"
