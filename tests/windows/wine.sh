#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine as CTest and the scripts run one: the Windows build's
# CMAKE_CROSSCOMPILING_EMULATOR. The program runs in a Wine prefix of its own (made at the
# first run, one run at a time), finds the kept Qt's DLLs and plugins and MinGW-w64's runtime
# through WINEPATH, and gets the QT_* variables of the environment, which Wine would drop
# (it passes WINEQT_X on as QT_X). Its exit code is the program's.
#   tests/windows/wine.sh PREFIX PROGRAM.exe [ARGUMENT...]
# The Qt is the kept one the windows presets build with (scripts/windowsqt). TORVAK_WINE_BARE=1
# puts nothing on WINEPATH, for a program that brings its DLLs itself (an installed one); WINEDEBUG
# is Wine's own (by default every channel off).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: wine.sh PREFIX PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
prefix=$1
shift

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# Nothing here is .NET or HTML: without these the prefix's making would ask to fetch Mono and
# Gecko. Nor do Start menu entries made under Wine become the Linux desktop's menu entries,
# nor does a program that ends by a crash (as the platform guard's test makes them) start
# Wine's debugger, which attaches to it in the prefix's one server while the others run.
# Nor is Wine's Wayland driver tried: the desktop process, started by whichever program comes
# first, tried it after X11 where there is no display (most tests) and, without a runtime
# folder, libwayland said so on that program's standard error. The game runs on X11.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe,winewayland.drv=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# Z:\ is the Unix root under Wine.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
qt=/opt/torvak-qt-windows/current
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
if [ -z "${TORVAK_WINE_BARE:-}" ]; then
    export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)${WINEPATH:+;$WINEPATH}"
fi

for name in $(compgen -e); do
    [[ "$name" != QT_* ]] || export "WINE$name=${!name}"
done
# A Qt Test program without a console writes to the debugger, which Wine drops: to standard
# error instead, as on Linux. Qt's headless platform reads fonts from a folder on Windows.
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEQT_QPA_FONTDIR="${WINEQT_QPA_FONTDIR:-$(windows_path /usr/share/fonts/truetype/dejavu)}"

# The prefix made once, then its server (persistent: wineserver -k ends it) and services kept
# running with their output elsewhere: started by the program itself they would hold CTest's
# pipes open for two seconds after it ended.
mkdir -p "$prefix"
exec 7>>"$prefix.lock"
flock 7
started=
if ! wineserver -k0 2>/dev/null; then
    wineserver -p </dev/null >/dev/null 2>&1 7>&-
    started=1
fi
if [ ! -e "$prefix/.made" ]; then
    wine wineboot --init </dev/null >/dev/null 2>&1 7>&- || { echo "wine.sh: wineboot could not make $prefix" >&2; exit 1; }
    touch "$prefix/.made"
elif [ -n "$started" ]; then
    wine wineboot </dev/null >/dev/null 2>&1 7>&- || true
fi
exec 7>&-
exec wine "$@"
