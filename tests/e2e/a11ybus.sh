#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as on a desktop with a screen reader about: on a private session bus with
# the accessibility bus already up, which is when Qt programs switch their bridge on. The
# program runs on the X server (xcb) unless another of Qt's platforms is named.
# Usage: dbus-run-session -- a11ybus.sh [--platform NAME] COMMAND...
set -euo pipefail
platform=xcb
if [ "${1:-}" = --platform ]; then
    platform=$2
    shift 2
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=$platform
exec "$@"
