# Shared by the end-to-end scripts: starts the real program on the virtual screen, finds its
# window, reads pixels off screenshots and closes it the way a window manager does.
# Usage: source harness.sh PROGRAM WMCLOSE; then start_program.
set -euo pipefail

program=$1
wmclose=$2
work=$(mktemp -d)
pid=
window=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $*"; }

start_program() {
    # On the X server the test started, whatever platform the caller's environment names.
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name 'T O R V A K' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        alive "before its window showed"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared"
    sleep 1 # let it paint
}

# The layout as stored, scaled by the text height of the window's font (13 for 16) and then
# by the screen width (1280 for 1024); without a window manager the client area starts at 0,0.
muldiv() { echo $(( ($1 * $2 + $3 / 2) / $3 )); }
scale() { muldiv "$(muldiv "$1" 13 16)" 1280 1024; }
green=0,128,0

shot() { import -window root "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$2+$3" info:; }

# Sends WM_DELETE_WINDOW and expects the program to end with exit code 0.
close_and_expect_success() {
    "$wmclose" "$window"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running after the close request"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit code $status"
}
