# shellcheck shell=bash disable=SC2034  # the variables are read by the scripts that source this
# Sourced by ./play, ./run-tests and the scripts here: the build configurations live in this one place.
# Paths are absolute so the commands work from any folder and leave the caller's folder alone.

TINDREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TINDREL_JOBS="${TINDREL_JOBS:-$(nproc 2>/dev/null || echo 2)}"

TINDREL_RELEASE_DIR="$TINDREL_ROOT/build/release"
TINDREL_RELEASE_ARGS=(-DCMAKE_BUILD_TYPE=Release -DTINDREL_SANITIZE=OFF -DTINDREL_TESTS=ON -DTINDREL_BENCH=ON)

# Plain -O0: on a two-core CI machine compiling dominates (-O1 compiles the JSON-heavy files 2-3 times
# slower). Make it "-O1 -g" if the sanitizer tests ever take longer than their build.
TINDREL_ASAN_DIR="$TINDREL_ROOT/build/asan"
TINDREL_ASAN_ARGS=(-DCMAKE_BUILD_TYPE=Debug -DTINDREL_SANITIZE=ON -DTINDREL_TESTS=ON -DTINDREL_BENCH=ON
    -DCMAKE_CXX_FLAGS_DEBUG=-g)

tindrel_setup() {
    bash "$TINDREL_ROOT/scripts/setup.sh"
}

# True when DIR's cache already holds every -DNAME=VALUE given, so configuring again would change nothing.
tindrel_configured() {
    local dir="$1" arg name value
    shift
    [[ -f "$dir/CMakeCache.txt" ]] || return 1
    [[ -f "$dir/Makefile" || -f "$dir/build.ninja" ]] || return 1
    for arg in "$@"; do
        [[ "$arg" == -D* ]] || return 1
        arg="${arg#-D}"
        name="${arg%%=*}"
        name="${name%%:*}"
        value="${arg#*=}"
        awk -v name="$name" -v value="$value" '
            index($0, name ":") == 1 && substr($0, index($0, "=") + 1) == value { found = 1 }
            END { exit !found }' "$dir/CMakeCache.txt" || return 1
    done
}

# tindrel_configure DIR cmake-args...: configures only when needed; later builds re-run CMake by themselves
# when a CMakeLists.txt or a globbed folder changes.
tindrel_configure() {
    local dir="$1"
    shift
    tindrel_configured "$dir" "$@" && return 0
    cmake -S "$TINDREL_ROOT" -B "$dir" --log-level=NOTICE "$@"
}

# tindrel_build DIR [--target T...]
tindrel_build() {
    local dir="$1"
    shift
    cmake --build "$dir" -j "$TINDREL_JOBS" "$@"
}
