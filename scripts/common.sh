# Shared by the scripts: where the project lives and how it is built. The builds are the
# presets of CMakePresets.json: default into build/, sanitizers into build-asan/, benchmarks
# into build-bench/.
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
