#!/usr/bin/env bash
# scripts/bench.sh [benchmark flags...]: builds the Release benchmarks and runs them.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Build output goes to stderr, so the program's own output can be piped or redirected alone.
{
    tindrel_setup
    tindrel_configure "$TINDREL_RELEASE_DIR" "${TINDREL_RELEASE_ARGS[@]}"
    tindrel_build "$TINDREL_RELEASE_DIR" --target tindrel_bench
} >&2
exec "$TINDREL_RELEASE_DIR/bench/tindrel_bench" "$@"
