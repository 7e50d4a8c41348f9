#!/usr/bin/env bash
# scripts/bench-server.sh [seconds]: load test of the leaderboard service on loopback, for the SQLite and
# the PostgreSQL back end. Seeds 10,000 entries, then measures with wrk and 100 connections against a
# service with 15 worker threads and no per-address limits: reads of the whole board with gzip (what the
# game fetches) and without, reads of the top 100, and writes; on PostgreSQL the writes once more on a
# server with fsync on (the throwaway test server runs with it off). Prints requests/s, median and
# 99th-percentile latency, errors and the whole board's size on the wire; exits non-zero if any request
# failed.
# TINDREL_LEADERBOARD_BIN=path uses that executable instead of building the Release one.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

duration="${1:-10}"
connections=100
threads=4
seed_count=10000

fail() {
    echo "bench-server: $*" >&2
    exit 1
}

bin="${TINDREL_LEADERBOARD_BIN:-}"
if [[ -z "$bin" ]]; then
    {
        tindrel_setup
        tindrel_configure "$TINDREL_RELEASE_DIR" "${TINDREL_RELEASE_ARGS[@]}"
        tindrel_build "$TINDREL_RELEASE_DIR" --target tindrel_leaderboard
    } >&2
    bin="$TINDREL_RELEASE_DIR/server/tindrel_leaderboard"
fi
[[ -x "$bin" ]] || fail "no executable at $bin"
command -v wrk >/dev/null || fail "wrk is not installed (it is in scripts/packages.txt)"

work="$(mktemp -d "${TMPDIR:-/tmp}/tindrel-bench.XXXXXX")"
service_pid=""
pg_folder=""
pg_fsync_folder=""
cleanup() {
    if [[ -n "$service_pid" ]]; then
        kill "$service_pid" 2>/dev/null || true
        wait "$service_pid" 2>/dev/null || true
    fi
    [[ -z "$pg_folder" ]] || bash "$TINDREL_ROOT/scripts/pg-test-server.sh" stop "$pg_folder"
    [[ -z "$pg_fsync_folder" ]] || bash "$TINDREL_ROOT/scripts/pg-test-server.sh" stop "$pg_fsync_folder"
    rm -rf "$work"
}
trap cleanup EXIT

# Codes for this run only, passed as flags so no configuration file is touched.
public_code="$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
private_code="$(head -c 1000 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9' | cut -c 1-44)"

# start_service ARGS...: starts it on a free port and sets $port.
start_service() {
    local out="$work/stdout"
    : >"$out"
    "$bin" --port 0 --config "$work/config.json" --public-code "$public_code" --private-code "$private_code" \
        --threads 15 --rate 0 --connections-per-address 0 "$@" >"$out" 2>"$work/stderr" &
    service_pid=$!
    local i
    for ((i = 0; i < 300; i++)); do
        if grep -q '^listening on ' "$out"; then
            port="$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$out")"
            return 0
        fi
        kill -0 "$service_pid" 2>/dev/null || break
        sleep 0.05
    done
    cat "$work/stderr" >&2
    fail "the service did not start"
}

stop_service() {
    kill "$service_pid"
    wait "$service_pid" || true
    service_pid=""
}

# Pipelines the seed writes over one keep-alive connection; the last asks to close, which ends the reader.
seed() {
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    cat <&3 >/dev/null &
    local reader=$! i requests=""
    for ((i = 0; i < seed_count; i++)); do
        requests+="GET /$private_code/add/bench$i/$(((i * 7919) % 100000))/$((i % 600)) HTTP/1.1"$'\r\n'"Host: b"$'\r\n\r\n'
        if ((i % 500 == 499)); then
            printf '%s' "$requests" >&3
            requests=""
        fi
    done
    printf 'GET /%s/pipe/0/1 HTTP/1.1\r\nHost: b\r\nConnection: close\r\n\r\n' "$public_code" >&3
    wait "$reader"
    exec 3>&-
    # The whole board, read over a plain connection: everything after the blank line ending the head.
    local rows
    rows="$(exec 3<>"/dev/tcp/127.0.0.1/$port"
        printf 'GET /%s/pipe HTTP/1.1\r\nHost: b\r\nConnection: close\r\n\r\n' "$public_code" >&3
        sed '1,/^\r$/d' <&3 | grep -c '|')"
    ((rows == seed_count)) || fail "seeding left $rows entries instead of $seed_count"
}

# wrk's latency in milliseconds.
to_ms() {
    awk -v v="$1" 'BEGIN {
        if (v ~ /us$/) { sub(/us$/, "", v); printf "%.2f", v / 1000 }
        else if (v ~ /ms$/) { sub(/ms$/, "", v); printf "%.2f", v }
        else if (v ~ /s$/) { sub(/s$/, "", v); printf "%.2f", v * 1000 }
        else printf "%s", v }'
}

rows=()
errors_total=0
# measure BACKEND LABEL wrk-args...
measure() {
    local backend="$1" label="$2"
    shift 2
    local out
    out="$(wrk -t"$threads" -c"$connections" -d"${duration}s" --latency "$@")"
    local rps p50 p99 socket non2xx errors
    rps="$(awk '/^Requests\/sec:/ { printf "%.0f", $2 }' <<<"$out")"
    p50="$(to_ms "$(awk '$1 == "50%" { print $2 }' <<<"$out")")"
    p99="$(to_ms "$(awk '$1 == "99%" { print $2 }' <<<"$out")")"
    socket="$(awk '/Socket errors:/ { gsub(",", ""); print $4 + $6 + $8 + $10 }' <<<"$out")"
    non2xx="$(awk '/Non-2xx or 3xx responses:/ { print $5 }' <<<"$out")"
    errors=$((${socket:-0} + ${non2xx:-0}))
    errors_total=$((errors_total + errors))
    rows+=("$(printf '%-10s %-26s %10s %10s %10s %8s' "$backend" "$label" "$rps" "$p50" "$p99" "$errors")")
}

sizes=()
# wire_size LABEL [curl-args...]: the bytes of one whole-board answer as sent.
wire_size() {
    local label="$1"
    shift
    sizes+=("$(printf '%-26s %10s bytes' "$label" \
        "$(curl -s -o /dev/null -w '%{size_download}' "$@" "http://127.0.0.1:$port/$public_code/pipe")")")
}

# run_backend BACKEND WHAT SERVICE-ARGS...: WHAT is "all" or "writes".
run_backend() {
    local backend="$1" what="$2"
    shift 2
    start_service "$@"
    echo "bench-server: $backend: seeding $seed_count entries" >&2
    seed
    echo "bench-server: $backend: measuring (${duration} s each)" >&2
    local base="http://127.0.0.1:$port"
    if [[ "$what" == all ]]; then
        if ((${#sizes[@]} == 0)); then
            wire_size "whole board, plain"
            wire_size "whole board, gzip" -H 'Accept-Encoding: gzip'
        fi
        measure "$backend" "read whole board, gzip" -H 'Accept-Encoding: gzip' "$base/$public_code/pipe"
        measure "$backend" "read whole board, plain" "$base/$public_code/pipe"
        measure "$backend" "read top 100" "$base/$public_code/pipe/0/100"
        local write_label="write (add)"
        [[ "$backend" == sqlite ]] || write_label+=", fsync off"
        measure "$backend" "$write_label" -s "$TINDREL_ROOT/server/bench/writes.lua" "$base" -- "$private_code"
    else
        measure "$backend" "write (add), fsync on" -s "$TINDREL_ROOT/server/bench/writes.lua" "$base" -- \
            "$private_code"
    fi
    stop_service
}

run_backend sqlite all --db "$work/board.db"
pg_out="$(bash "$TINDREL_ROOT/scripts/pg-test-server.sh" start)" || fail "could not start PostgreSQL"
pg_folder="${pg_out#*$'\n'}"
run_backend postgres all --pg "${pg_out%%$'\n'*}"
bash "$TINDREL_ROOT/scripts/pg-test-server.sh" stop "$pg_folder"
pg_folder=""
pg_out="$(TINDREL_PG_FSYNC=on bash "$TINDREL_ROOT/scripts/pg-test-server.sh" start)" ||
    fail "could not start PostgreSQL"
pg_fsync_folder="${pg_out#*$'\n'}"
run_backend postgres writes --pg "${pg_out%%$'\n'*}"

echo "$connections connections, $threads wrk threads, ${duration} s per line, $(nproc) cores; latency in ms"
printf '%-10s %-26s %10s %10s %10s %8s\n' backend load "requests/s" median p99 errors
printf '%s\n' "${rows[@]}"
printf '%s\n' "${sizes[@]}"
((errors_total == 0)) || fail "$errors_total requests failed"
