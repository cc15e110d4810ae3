# Shared by scripts/run and scripts/test: where the project lives and how it is built.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

configure_and_build() {
    local dir="$1"; shift
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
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
