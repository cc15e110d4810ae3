# SPDX-License-Identifier: GPL-3.0-or-later
# The steps a leg of the tests is made of, run on the system they are started on (the host,
# or a release root). Each reports its time; each failure is kept for report_failures.
#   build:PRESET      configure and build a preset of CMakePresets.json with its tests
#   test:PRESET       run that build's tests (for sanitizers: any report fails its test)
#   analyse           clang-tidy and clazy over the program's code (scripts/analyse), and
#                     the format of all the C++ (scripts/format --check)
#   aptcycle          make the package, install it with apt, start it and remove it: only
#                     where the system exists for the tests, as a release root does
#   game:windows      the Windows build's real torvak_P.exe under Wine on virtual screens of
#                     several shapes, one at 150 %: a whole game by mouse and by keys on each,
#                     checked on screenshots
#   installer:windows make the Windows setup program (scripts/package windows), install it
#                     under Wine, start the installed game, remove it and find nothing left;
#                     read back the game's and the setup program's resources
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

failed=()
broken_builds=()
step_started=$SECONDS

took() {
    local spent=$((SECONDS - step_started))
    echo "test: $1 took $((spent / 60)) min $((spent % 60)) s"
    step_started=$SECONDS
}

build_dir() { # preset
    case "$1" in
        default) echo "$root/build" ;;
        sanitizers) echo "$root/build-asan" ;;
        *) echo "$root/build-$1" ;;
    esac
}

# Whether a build of this run failed: its tests and what reads it are then not run.
broken() { # preset
    local b
    for b in ${broken_builds[@]+"${broken_builds[@]}"}; do [ "$b" != "$1" ] || return 0; done
    return 1
}

# The Windows build's own Wine prefix (tests/windows/wine.sh), its server ended after the tests.
wine_prefix() { echo "$(build_dir windows)/wine"; }
end_wine() {
    [ -d "$(wine_prefix)" ] || return 0
    WINEPREFIX=$(wine_prefix) wineserver -k 2>/dev/null || true
}

# Qt for Windows, MinGW-w64 and Wine, beside the system's name.
windows_name() {
    local qt wine
    qt=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' \
        /opt/torvak-qt-windows/current/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake 2>/dev/null || true)
    wine=$(wine --version 2>/dev/null || true)
    echo "$(system_name), the windows build: Qt ${qt:-unknown} for Windows, MinGW-w64 GCC $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || echo unknown), ${wine:-no Wine}"
}

run_tests() { # preset
    if [ "$1" = windows ]; then
        local status=0
        sed 's/^/test: not registered on Windows: /' "$(build_dir windows)/tests/not-on-windows.txt" 2>/dev/null || true
        ctest --test-dir "$(build_dir "$1")" --output-on-failure --timeout 600 --parallel "$((jobs + 1))" || status=$?
        end_wine
        return "$status"
    elif [ "$1" = sanitizers ]; then
        # Any report fails its test, a leak at exit too; scripts/lsan.supp names the leaks of
        # third-party libraries. Qt's own code has no frame pointers, so stacks are unwound the
        # slow, complete way. Debian 12's sanitizer runtime misreads the C library's dynamic
        # thread-local blocks and its leak tracer crashes at exit ("Tracer caught signal 11"):
        # it is told not to follow them.
        ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0 \
        LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --test-dir "$(build_dir "$1")" --output-on-failure --timeout 600 --parallel "$((jobs + 1))"
    else
        # A desktop or Orca test that fails keeps its compositor's, bus's and Orca's logs there,
        # for the failure that comes only now and then.
        TORVAK_E2E_LOGS=${TORVAK_E2E_LOGS:-$(build_dir "$1")/e2e-logs} \
            ctest --test-dir "$(build_dir "$1")" --output-on-failure --timeout 600 --parallel "$((jobs + 1))"
    fi
}

# With a package left installed as a stopped cycle leaves it, which the cycle removes first.
apt_cycle() {
    "$root/scripts/package" &&
        bash "$root/tests/package/aptcycle.sh" --left-installed \
            "$(ls "$root"/dist/torvak_*_"$(dpkg --print-architecture)".deb)" "$(build_dir default)/tests/e2e/wmclose"
}

run_step() { # STEP
    local step=$1 preset=${1#*:} on
    on=$(system_name)
    case "$step" in
        build:*)
            configure_and_build "$preset" -DBUILD_TESTING=ON ||
                { failed+=("the $preset build on $on"); broken_builds+=("$preset"); }
            ;;
        test:*)
            if broken "$preset"; then
                echo "test: the $preset build's tests are not run: the build failed"
            else
                if [ "$preset" = windows ]; then
                    echo "leg: $(windows_name)"
                elif [ "$preset" != default ]; then
                    echo "leg: $on, the $preset build"
                fi
                run_tests "$preset" || failed+=("the $preset build's tests on $on")
            fi
            ;;
        game:windows)
            if broken windows; then
                echo "test: the game under Wine is not played: the windows build failed"
            else
                bash "$root/tests/windows/game.sh" "$(build_dir windows)" || failed+=("the game under Wine on $on")
                end_wine
            fi
            ;;
        installer:windows)
            if broken windows; then
                echo "test: the Windows setup program is not made: the windows build failed"
            else
                if "$root/scripts/package" windows; then
                    local setup
                    setup=$root/dist/torvak_$("$root/scripts/version")_win64_setup.exe
                    bash "$root/tests/windows/installer.sh" "$root" "$setup" ||
                        failed+=("the Windows setup program's install, start and removal under Wine on $on")
                    bash "$root/tests/windows/resources.sh" "$root" "$setup" ||
                        failed+=("the Windows programs' version, icon and manifest read back under Wine on $on")
                else
                    failed+=("the Windows setup program's making on $on")
                fi
                end_wine
            fi
            ;;
        analyse)
            "$root/scripts/format" --check || failed+=("the format of the code on $on (scripts/format formats it)")
            if broken default; then
                echo "test: the static analysis is not run: the default build failed"
            else
                "$root/scripts/analyse" "$(build_dir default)" || failed+=("the static analysis on $on")
            fi
            ;;
        aptcycle) apt_cycle || failed+=("the package's install, start and removal on $on") ;;
        *) echo "test: no step '$step'" >&2; failed+=("the unknown step '$step'") ;;
    esac
    took "$step"
}

# One line for each failure; 1 where there was any.
report_failures() {
    [ ${#failed[@]} -gt 0 ] || return 0
    printf 'test: FAILED: %s\n' "${failed[@]}" >&2
    return 1
}
