#!/usr/bin/env bash
# scripts/pg-test-server.sh start | stop DIR
#   start: makes a throwaway PostgreSQL cluster in a new temporary folder, listening only on a Unix socket
#          in that folder, and prints two lines: the libpq connection string, then the folder.
#   stop DIR: stops that cluster and removes the folder.
# The cluster runs with fsync off (tests need no durability across power cuts); TINDREL_PG_FSYNC=on keeps it
# on, for load figures.
# As root the cluster runs as the "postgres" user, since PostgreSQL refuses to run as root.
set -euo pipefail

fail() {
    echo "pg-test-server: $*" >&2
    exit 1
}

bin_dir() {
    local dir
    for dir in $(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V -r); do
        [[ -x "$dir/initdb" && -x "$dir/pg_ctl" ]] && {
            echo "$dir"
            return 0
        }
    done
    command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1 && {
        dirname "$(command -v pg_ctl)"
        return 0
    }
    return 1
}

# Runs a command as the cluster's owner.
as_owner() {
    if ((EUID == 0)); then
        if command -v runuser >/dev/null 2>&1; then
            runuser -u postgres -- "$@"
        else
            su -s /bin/sh postgres -c "$(printf '%q ' "$@")"
        fi
    else
        "$@"
    fi
}

start() {
    local bin
    bin="$(bin_dir)" || fail "no PostgreSQL server binaries (install the postgresql package)"
    if ((EUID == 0)); then
        id postgres >/dev/null 2>&1 || fail "running as root needs the 'postgres' user (installed with postgresql)"
    fi
    local dir
    dir="$(mktemp -d "${TMPDIR:-/tmp}/tindrel-pg.XXXXXX")"
    chmod 755 "$dir"
    ((EUID == 0)) && chown postgres: "$dir"
    local log="$dir/server.log"
    if ! as_owner "$bin/initdb" -D "$dir/data" -U tindrel -A trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1; then
        cat "$dir/initdb.log" >&2
        rm -rf "$dir"
        fail "initdb failed"
    fi
    # No TCP at all: the socket lives in the private folder, so the port number only names the socket file.
    if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$log" -w -t 60 \
        -o "-k $dir -c listen_addresses= -p 5432 -c fsync=${TINDREL_PG_FSYNC:-off} -c max_connections=200" start >/dev/null 2>&1; then
        cat "$log" >&2 || true
        rm -rf "$dir"
        fail "the server did not start"
    fi
    echo "host=$dir port=5432 user=tindrel dbname=postgres"
    echo "$dir"
}

stop() {
    local dir="${1:-}"
    [[ -n "$dir" && -d "$dir/data" && "$(basename "$dir")" == tindrel-pg.* ]] || fail "stop needs the folder that start printed"
    local bin
    bin="$(bin_dir)" || fail "no PostgreSQL server binaries"
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}

case "${1:-}" in
    start) start ;;
    stop) stop "${2:-}" ;;
    *)
        echo "usage: scripts/pg-test-server.sh start | stop DIR" >&2
        exit 2
        ;;
esac
