#!/usr/bin/env bash
# scripts/soak.sh [--release] [RUNS]: one headless session of RUNS runs (default 20) of the whole game
# with the pilot, in the sanitizer build (build/asan) or with --release the Release build (build/release),
# checked for sanitizer errors, every pool's peak within the most a run of any level record can hold,
# resident memory flat from the 20th completed level, and the store matching the report. Prints the figures.
# The long form is `scripts/soak.sh 200` (40 to 55 minutes; about 4 with --release).
set -uo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage() { echo "usage: scripts/soak.sh [--release] [RUNS]" >&2; }
dir="$TINDREL_ASAN_DIR"
args=("${TINDREL_ASAN_ARGS[@]}")
if [[ "${1:-}" == "--release" ]]; then
    dir="$TINDREL_RELEASE_DIR"
    args=("${TINDREL_RELEASE_ARGS[@]}")
    shift
fi
runs="${1:-20}"
[[ "$runs" =~ ^[0-9]+$ ]] && ((runs > 0)) && (($# <= 1)) || {
    usage
    exit 2
}
dir="${TINDREL_SOAK_DIR:-$dir}"

{
    tindrel_setup && tindrel_configure "$dir" "${args[@]}" &&
        tindrel_build "$dir" --target tindrel test_game
} >&2 || exit 1

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Leaks are the sanitizer test run's business; this one looks for growth and memory errors. The
# sanitizer keeps freed memory in a quarantine of 256 MB by default, which a session fills over some 60
# levels and which would read as growth; 32 MB fills within the first 20 runs and still catches reuse.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
TINDREL_SOAK_RUNS="$runs" "$dir/tests/test_game" --gtest_also_run_disabled_tests --gtest_filter='Soak.*'
