# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests on a Wayland compositor, with their arguments PROGRAM WIDTH HEIGHT:
# the harness's pixels and layout for a screen that wide; its X11 parts stay unused.
program=$1
width=$2
height=$3
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$program" /bin/false
screen_width=$width

# The tests' extension for the shell installed, into the folder given: it lets the shell be
# asked anything over its bus (unsafe mode). Shells before 45 take an extension as a script
# whose init() returns it, later ones only as an ES module whose default export is its class.
write_shell_extension() {
    local folder=$1 uuid=$2 version body
    version=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
    body='enable() { global.context.unsafe_mode = true; }
    disable() { global.context.unsafe_mode = false; }'
    mkdir -p "$folder"
    printf '{"uuid": "%s", "name": "Torvak tests", "description": "Lets the tests ask the shell", "shell-version": ["%s"]}\n' \
        "$uuid" "$version" >"$folder/metadata.json"
    if ((version >= 45)); then
        printf "import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';\n\nexport default class extends Extension {\n    %s\n}\n" \
            "$body"
    else
        printf 'function init() {\n    return new class {\n    %s\n    }();\n}\n' "$body"
    fi >"$folder/extension.js"
}

# GNOME Shell, headless, with its top bar, in a session of its own, on the desktop rather
# than in the overview it opens in after a login. With --xwayland it runs an X server inside
# as a desktop session does (a reader needs it), else none.
start_gnome_shell() {
    local x11=--no-x11
    [ "${1:-}" = --xwayland ] && x11=
    compositor=gnome
    ulimit -c 0 # the shell may crash on its way out; no core for that
    start_session
    # Banners would cover the top of the screen: as root the shell greets with one. The
    # shell's introspection tells the windows' sizes but not where it placed them: an extension
    # of the tests' own lets them ask the shell itself (compositor.py gnome-frames).
    local extension=torvak-tests@torvak.github.io
    printf '[org/gnome/desktop/notifications]\nshow-banners=false\n[org/gnome/shell]\nenabled-extensions=[%s]\n' \
        "'$extension'" >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    write_shell_extension "$XDG_DATA_HOME/gnome-shell/extensions/$extension" "$extension"
    # The menu entry as installed, under the name the build installs it by, its program on the
    # path as there: an entry whose program can't be found is no app to the shell.
    mkdir -p "$XDG_DATA_HOME/applications"
    cp "$(dirname "${BASH_SOURCE[0]}")"/../../resources/desktop/*.desktop "$XDG_DATA_HOME/applications/"
    PATH=$(cd "$(dirname "$program")" && pwd):$PATH
    # The shell wants a login manager on the system bus: a stand-in on a system bus of its own.
    start_bus DBUS_SYSTEM_BUS_ADDRESS
    "$system_python" -m dbusmock --system --template logind >"$work/logind.log" 2>&1 &
    helpers+=($!)
    has_logind() { gdbus introspect --system --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 >/dev/null 2>&1; }
    eventually has_logind || fail "no stand-in for logind: $(cat "$work/logind.log")"

    export WAYLAND_DISPLAY=torvak-$$
    unset DISPLAY
    gnome-shell --headless --wayland $x11 --virtual-monitor "${width}x$height" --wayland-display "$WAYLAND_DISPLAY" \
        >"$work/shell.log" 2>&1 &
    compositor_pid=$!
    helpers+=($compositor_pid)
    shell_property() {
        gdbus call --session --timeout 30 --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.freedesktop.DBus.Properties."$1" org.gnome.Shell "${@:2}"
    }
    # Its Wayland socket is there well before it answers on the bus, its start done.
    answers() { kill -0 "$compositor_pid" 2>/dev/null && shell_property Get ShellVersion >/dev/null 2>&1; }
    eventually_within 180 answers || fail "GNOME Shell did not come up: $(tail -n 5 "$work/shell.log")"
    # It starts in the overview, as after a login; the player leaves it for the desktop.
    in_overview() { [ "$(shell_property Get OverviewActive)" = '(<true>,)' ]; }
    eventually in_overview || fail "GNOME Shell did not open in its overview"
    shell_property Set OverviewActive '<false>' >/dev/null
    on_desktop() { [ "$(shell_property Get OverviewActive)" = '(<false>,)' ]; }
    eventually on_desktop || fail "GNOME Shell stayed in the overview"
}

# KWin in a session of its own, its screen drawn into a window of the virtual X server the test
# runs on (its X11 backend), where a screenshot takes it as a player sees it: on a virtual
# screen with software rendering KWin 6 offers no screenshot interface. Its fake input devices
# are the test's to use. With --xwayland it runs an X server inside as a desktop session does.
start_kwin() {
    local x11=()
    [ "${1:-}" = --xwayland ] && x11=(--xwayland)
    [ -n "${DISPLAY:-}" ] || fail "KWin needs an X server to draw into (run under xserver.sh)"
    compositor=kwin kwin_host=$DISPLAY
    start_session
    # The installed binary carries file capabilities, which a container refuses to execute; a
    # copy has none.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # KWin starts the programs it is given with the X display and authority its clients are to
    # use; one of them writes those down. (KWin 6 starts Xwayland only as its first X client
    # connects, so there is no server yet to ask.)
    printf '#!/bin/sh\nprintf "%%s\\n" "${DISPLAY:-}" "${XAUTHORITY:-}" >"%s.new" && mv "%s.new" "%s"\n' \
        "$work/x11-clients" "$work/x11-clients" "$work/x11-clients" >"$work/x11-clients.sh"
    chmod +x "$work/x11-clients.sh"
    export WAYLAND_DISPLAY=torvak-$$
    unset DISPLAY
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        "$work/kwin_wayland" --x11-display "$kwin_host" --width "$width" --height "$height" "${x11[@]}" \
        --socket "$WAYLAND_DISPLAY" "$work/x11-clients.sh" >"$work/kwin.log" 2>&1 &
    compositor_pid=$!
    helpers+=($compositor_pid)
    answers() {
        kill -0 "$compositor_pid" 2>/dev/null && [ -s "$work/x11-clients" ] &&
            gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1
    }
    eventually_within 180 answers || fail "KWin did not come up: $(tail -n 5 "$work/kwin.log")"
}

# The compositor's X server, as its clients are given it: exports DISPLAY and XAUTHORITY
# (none if the server checks none), and waits until the server takes a client.
use_xwayland() {
    case $compositor in
    kwin)
        { read -r DISPLAY; read -r XAUTHORITY; } <"$work/x11-clients" ;;
    gnome)
        # The shell starts its Xwayland as it starts; its command line names display and authority.
        local xwayland=
        started() { xwayland=$(pgrep -P "$compositor_pid" -x Xwayland | head -n 1) && [ -n "$xwayland" ]; }
        eventually started || fail "the compositor started no Xwayland"
        local args i
        mapfile -d '' -t args <"/proc/$xwayland/cmdline"
        DISPLAY= XAUTHORITY=
        for ((i = 1; i < ${#args[@]}; i++)); do
            case ${args[i]} in
            :[0-9]*) DISPLAY=${args[i]} ;;
            -auth) XAUTHORITY=${args[i + 1]} ;;
            esac
        done ;;
    esac
    [ -n "$DISPLAY" ] || fail "the compositor names no X display for its clients"
    export DISPLAY
    if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
    takes_clients() { xprop -root _NET_SUPPORTED >/dev/null 2>&1; }
    eventually takes_clients || fail "Xwayland on $DISPLAY takes no client"
}

# The keyboard's focus shown on "neues Spiel" in the screenshot SHOT at the start, and still
# once a key of the game has been typed as the compositor's own input (Q: player 1's note).
# The sender stays until the screenshot is taken: mutter takes the keyboard away from the
# window as the sender's session ends.
# Usage: check_focus_ring gnome|kwin SHOT
check_focus_ring() {
    # The compositor gives the window the keyboard when it gets to it, after the first paint
    # on a loaded machine.
    focused() { focus_frame_shown "$1" 64 "$x0" "$y0" || fail "\"neues Spiel\" shows no focus frame at the start"; }
    compositor_shot_until "$1" "$2" focused "$2"
    coproc keys { "$system_python" "$(dirname "${BASH_SOURCE[0]}")/keysender.py" "$1"; }
    local pid=$keys_PID
    echo q >&"${keys[1]}"
    keyed() {
        ! cmp -s "$work/$1.ppm" "$work/$1-key.ppm" || fail "the key laid no note"
        focus_frame_shown "$1-key" 64 "$x0" "$y0" || fail "\"neues Spiel\" lost its focus frame to a key"
    }
    compositor_shot_until "$1" "$2-key" keyed "$2"
    exec {keys[1]}>&-
    wait "$pid" || fail "the key could not be typed"
    keep_shot "$2-key" "$1-after-key"
}
