#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with clang (build/fuzz) and runs each
# for SECONDS (default 25) from its seed corpus in fuzz/corpus/<target>/. New inputs collect in
# build/fuzz/corpus/<target>/, so a later run starts where the last one stopped; anything a target finds
# is written to build/fuzz/findings/. Exits 1 when a target found something, 3 when clang is missing.
set -uo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-25}"
[[ "$seconds" =~ ^[0-9]+$ ]] || {
    echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
    exit 2
}
shift $(($# > 0 ? 1 : 0))

dir="${TINDREL_FUZZ_DIR:-$TINDREL_ROOT/build/fuzz}"
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null ||
    ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
    echo "fuzz: clang++ with libFuzzer not found (packages clang and libclang-rt-14-dev)" >&2
    exit 3
fi

# Full compiler paths, as CMake keeps them, so a second run finds the build configured already.
args=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" "-DCMAKE_C_COMPILER=$(command -v clang)"
    "-DCMAKE_CXX_COMPILER=$(command -v clang++)" -DTINDREL_FUZZ=ON -DTINDREL_TESTS=OFF -DTINDREL_BENCH=OFF)
command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

echo "== fuzz: building in ${dir#"$TINDREL_ROOT"/}"
tindrel_configure "$dir" "${args[@]}" || exit 1
tindrel_build "$dir" --target fuzzers || exit 1

targets=("$@")
((${#targets[@]})) || mapfile -t targets < <(sed '/^$/d' "$dir/fuzz/fuzzers.txt")

# Leak checks need ptrace, which some containers forbid; a leak shows in the sanitizer test run anyway.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"

# Inputs up to 128 KB, so a file nested 100,000 levels deep can be tried.
max_len=131072 deep=100001
mkdir -p "$dir/findings"
failed=0
summary=()
for target in "${targets[@]}"; do
    exe="$dir/fuzz/$target"
    seeds="$TINDREL_ROOT/fuzz/corpus/$target"
    work="$dir/corpus/$target"
    log="$dir/$target.log"
    [[ -x "$exe" ]] || {
        summary+=("$target: not built")
        failed=1
        continue
    }
    mkdir -p "$work" "$seeds"
    # A deeply nested input is one no mutation of the small seeds grows into within a short run: start
    # every target with one (for the records target its first byte picks a record type too).
    [[ -f "$work/deep-nesting" ]] || head -c "$deep" /dev/zero | tr '\0' '[' >"$work/deep-nesting"
    # -close_fd_mask=2 keeps the targets' own messages out of the log; crash reports still get through.
    "$exe" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" -close_fd_mask=2 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$target-" "$work" "$seeds" >"$log" 2>&1
    rc=$?
    runs="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -n 1)"
    speed="$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log" | tail -n 1)"
    corpus="$(find "$work" -type f | wc -l)"
    if ((rc != 0)); then
        failed=1
        summary+=("$target: FOUND A FAULT (exit $rc), see $log and $dir/findings/")
        grep -E "^(SUMMARY|==[0-9]+==ERROR)|fuzz check failed" "$log" | head -n 5 >&2
    else
        summary+=("$target: ${runs:-?} runs, ${speed:-?} per second, corpus $corpus")
    fi
done

printf 'fuzz: %s\n' "${summary[@]}"
exit "$failed"
