# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: where the project lives and how it is built. The builds are the
# presets of CMakePresets.json: default (with the tests) into build/, play (the game alone)
# into build-play/, sanitizers into build-asan/, benchmarks into build-bench/, package into
# build-package/.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

configure_and_build() { # preset [cmake options...]
    local preset="$1"; shift
    (
        cd "$root"
        cmake --preset "$preset" "$@" >/dev/null
        cmake --build --preset "$preset" --parallel "$jobs"
    )
}

# True when the platform Qt will use has somewhere to show the window: an X server for xcb, a
# compositor for wayland. Other platforms named in QT_QPA_PLATFORM (offscreen, vnc, eglfs)
# were chosen on purpose and are let through.
display_available() {
    local platforms platform
    if [ -z "${QT_QPA_PLATFORM:-}" ]; then
        [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
        return
    fi
    IFS=';' read -r -a platforms <<<"$QT_QPA_PLATFORM"
    for platform in "${platforms[@]}"; do
        case "${platform%%:*}" in
            xcb) [ -n "${DISPLAY:-}" ] && return 0 ;;
            wayland*) { [ -n "${WAYLAND_DISPLAY:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/wayland-0" ]; } && return 0 ;;
            *) return 0 ;;
        esac
    done
    return 1
}

# The system and Qt the tests run on: "Debian GNU/Linux 12 (bookworm), Qt 6.4.2".
system_name() {
    local system qt
    system=$(. /etc/os-release && echo "${PRETTY_NAME:-$NAME}")
    qt=$(qmake6 -query QT_VERSION 2>/dev/null || echo "unknown")
    echo "$system, Qt $qt"
}
leg_name() { echo "leg: $(system_name)"; }
