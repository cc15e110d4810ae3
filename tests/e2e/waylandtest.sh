# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests on a Wayland compositor, with their arguments PROGRAM WIDTH HEIGHT:
# the harness's pixels and layout for a screen that wide; its X11 parts stay unused.
program=$1
width=$2
height=$3
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$program" /bin/false
screen_width=$width
