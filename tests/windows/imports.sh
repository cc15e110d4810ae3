#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# packaging/windows/imports.sh, the setup program's DLL list, on programs built here with the
# toolchain: a DLL imported, and what it imports, is copied beside the program from the search
# folders, and nothing that isn't imported; Windows' own DLLs stay out; and an import that
# Windows doesn't bring fails it even where MinGW-w64 has an import library of it (msvcr120.dll,
# an old Visual C++ runtime).
#   imports.sh SOURCE_DIR      (CC names the MinGW-w64 C compiler)
set -euo pipefail
source_dir=$(realpath "$1")
imports=$source_dir/packaging/windows/imports.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
cd "$work"
mkdir search app

# An import library for NAME.dll exporting the function NAME_f.
import_library() { printf 'LIBRARY %s.dll\nEXPORTS\n%s_f\n' "$1" "$1" >"$1.def" && x86_64-w64-mingw32-dlltool -d "$1.def" -l "lib$1.a"; }
# inner.dll; helper.dll, which imports it and user32.dll; unused.dll, which nothing imports.
printf '__declspec(dllexport) int inner_f(void) { return 1; }\n' >inner.c
printf '#include <windows.h>\nint inner_f(void);\n__declspec(dllexport) int helper_f(void) { return inner_f() + GetSystemMetrics(0); }\n' >helper.c
printf '__declspec(dllexport) int unused_f(void) { return 3; }\n' >unused.c
for dll in inner unused; do "$CC" -shared -o "search/$dll.dll" "$dll.c"; done
import_library inner
"$CC" -shared -o search/helper.dll helper.c -L. -linner -luser32
import_library helper
printf 'int helper_f(void);\nint main(void) { return helper_f(); }\n' >game.c
"$CC" -o app/game.exe game.c -L. -lhelper

out=$(bash "$imports" app search -- game.exe 2>"$work/err") || fail "the walk ended with $?: $(cat "$work/err")"
[ "$(sort <<<"$out" | tr '\n' ' ')" = "helper.dll inner.dll " ] || fail "the walk copied '$(tr '\n' ' ' <<<"$out")', not helper.dll and inner.dll"
[ "$(ls app | tr '\n' ' ')" = "game.exe helper.dll inner.dll " ] || fail "beside the program: $(ls app | tr '\n' ' ')"
x86_64-w64-mingw32-objdump -p app/helper.dll | grep -i 'DLL Name: user32.dll' >/dev/null || fail "the fixture's helper.dll imports no user32.dll"

# An import that Windows doesn't bring, though MinGW-w64 has an import library of it.
[ -e /usr/x86_64-w64-mingw32/lib/libmsvcr120.a ] || fail "MinGW-w64 has no libmsvcr120.a: the case below plants nothing"
import_library msvcr120
printf 'int msvcr120_f(void);\nint main(void) { return msvcr120_f(); }\n' >old.c
mkdir old
"$CC" -o old/old.exe old.c -L. -lmsvcr120
if bash "$imports" old search /usr/x86_64-w64-mingw32/lib -- old.exe >/dev/null 2>"$work/err"; then
    fail "a program importing msvcr120.dll passed as if Windows brought it"
else
    grep -q 'msvcr120.dll (for old.exe)' "$work/err" || fail "the missing msvcr120.dll is not named: $(cat "$work/err")"
fi

[ "$failed" = 0 ] && echo "imports: the DLLs imported copied, nothing else; one Windows doesn't bring named"
exit "$failed"
