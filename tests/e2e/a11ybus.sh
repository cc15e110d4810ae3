#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as on a desktop with a screen reader about: on a private session bus with
# the accessibility bus already up, which is when Qt programs switch their bridge on.
# Usage: dbus-run-session -- a11ybus.sh COMMAND...
set -euo pipefail
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
exec "$@"
