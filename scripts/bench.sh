#!/usr/bin/env bash
# scripts/bench.sh [benchmark flags...]: builds the Release benchmarks and runs them.
# scripts/bench.sh --table [--build-dir DIR]: runs every benchmark and measurement (a few minutes: the
# memory figure plays a 10-minute session headless) and prints a table: name | figure | goal | met?
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

table=0
build="$TINDREL_RELEASE_DIR"
if [[ "${1:-}" == --table ]]; then
    table=1
    shift
    if [[ "${1:-}" == --build-dir ]]; then
        build="$(realpath -m "${2:?--build-dir needs a folder}")"
        shift 2
    fi
    (($# == 0)) || {
        echo "bench: --table takes only --build-dir DIR" >&2
        exit 2
    }
fi

# Build output goes to stderr, so the program's own output can be piped or redirected alone.
{
    tindrel_setup
    tindrel_configure "$build" "${TINDREL_RELEASE_ARGS[@]}"
    if ((table)); then
        tindrel_build "$build" --target tindrel_bench tindrel
    else
        tindrel_build "$build" --target tindrel_bench
    fi
} >&2
((table)) || exec "$build/bench/tindrel_bench" "$@"

bench="$build/bench/tindrel_bench"
game="$build/tindrel"
work="$(mktemp -d -t tindrel-bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset TINDREL_ASSETS

note() { echo "bench: $*" >&2; }

# csv_field FILE ROW COLUMN: a value from Google Benchmark's CSV output, by row name and column name.
csv_field() {
    awk -F, -v row="$2" -v column="$3" '
        /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); index_of[$i] = i }; header = 1; next }
        header { name = $1; gsub(/"/, "", name); if (name == row) { print $(index_of[column]); exit } }' "$1"
}

# report_field FILE KEY: a number from a run report.
report_field() {
    grep -o "\"$2\": [-0-9.e+]*" "$1" | head -n 1 | awk '{ print $2 }'
}

# median of the numbers on stdin
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

rows=()
# row NAME FIGURE GOAL MET
row() { rows+=("$1|$2|$3|$4"); }
yes_no() { if awk "BEGIN { exit !($1) }"; then echo yes; else echo no; fi; }

# 1. The simulated frame of the busiest level, on one core.
note "simulated frames of the busiest level (one core)"
taskset -c 0 "$bench" --benchmark_filter='^BM_BusyFrame' --benchmark_out="$work/frame.csv" \
    --benchmark_out_format=csv >/dev/null 2>"$work/frame.log" || {
    cat "$work/frame.log" >&2
    exit 1
}
frame_row="$(awk -F, '/^"BM_BusyFrame/ { n = $1; gsub(/"/, "", n); print n; exit }' "$work/frame.csv")"
level="$(csv_field "$work/frame.csv" "$frame_row" level)"
median_us="$(csv_field "$work/frame.csv" "$frame_row" medianUs)"
p99_us="$(csv_field "$work/frame.csv" "$frame_row" p99Us)"
max_us="$(csv_field "$work/frame.csv" "$frame_row" maxUs)"
allocs="$(csv_field "$work/frame.csv" "$frame_row" allocations)"
alloc_frames="$(csv_field "$work/frame.csv" "$frame_row" allocatingFrames)"
per_frame="$(csv_field "$work/frame.csv" "$frame_row" allocsPerFrame)"
frames="$(csv_field "$work/frame.csv" "$frame_row" iterations)"
level="$(printf '%.0f' "$level")"
row "sim frame, level $level: median" "$(printf '%.3f ms' "$(awk "BEGIN { print $median_us / 1000 }")")" "-" "-"
row "sim frame, level $level: 99th percentile" "$(printf '%.3f ms' "$(awk "BEGIN { print $p99_us / 1000 }")")" \
    "<= 2 ms" "$(yes_no "$p99_us <= 2000")"
row "sim frame, level $level: maximum" "$(printf '%.3f ms' "$(awk "BEGIN { print $max_us / 1000 }")")" "-" "-"
row "heap allocations per frame after warm-up" \
    "$(printf '%.4f (%.0f in %.0f of %.0f frames)' "$per_frame" "$allocs" "$alloc_frames" "$frames")" "0" \
    "$(yes_no "$allocs == 0")"

# 2. Physics queries on a track of 300 colliders.
note "physics queries"
"$bench" --benchmark_filter='^BM_(BoxCast|SphereCast|OverlapBox)$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$work/physics.csv" \
    --benchmark_out_format=csv >/dev/null 2>"$work/physics.log" || {
    cat "$work/physics.log" >&2
    exit 1
}
for query in BoxCast SphereCast OverlapBox; do
    ns="$(csv_field "$work/physics.csv" "BM_${query}_median" real_time)"
    row "physics: $query, median per query" "$(printf '%.2f us' "$(awk "BEGIN { print $ns / 1000 }")")" "-" "-"
done

# 3. Start-up to the first presented frame, offscreen, median of 5 launches.
first_frame() {
    local i
    for i in 1 2 3 4 5; do
        rm -rf "$work/data"
        "$game" --offscreen --frames 1 --data-dir "$work/data" --report "$work/start.json" "$@" \
            >/dev/null 2>&1 || return 1
        report_field "$work/start.json" firstFrameSeconds
    done | median
}
note "start-up"
start_scene="$("$game" --offscreen --frames 1 --data-dir "$work/data" --report "$work/start.json" >/dev/null 2>&1 &&
    grep -o '"scene": "[^"]*"' "$work/start.json" | cut -d'"' -f4)"
start_s="$(first_frame)"
row "start-up to first frame of \"$start_scene\" (start scene)" "$(printf '%.0f ms' "$(awk "BEGIN { print $start_s * 1000 }")")" \
    "<= 150 ms" "$(yes_no "$start_s <= 0.15")"
run_s="$(first_frame --scene Ingame)"
row "start-up to first frame of a run" "$(printf '%.0f ms' "$(awk "BEGIN { print $run_s * 1000 }")")" "-" "-"

# 4. Peak resident memory over 10 minutes of headless pilot play (36000 frames of 1/60 s).
note "10-minute headless pilot session"
rm -rf "$work/data"
"$game" --headless --autoplay --runs 1000 --frames 36000 --seed 1 --data-dir "$work/data" \
    --report "$work/memory.json" >/dev/null 2>"$work/memory.log" || {
    cat "$work/memory.log" >&2
    exit 1
}
rss_kb="$(report_field "$work/memory.json" peakRssKb)"
row "peak memory, 10 min headless pilot" "$(printf '%.1f MB' "$(awk "BEGIN { print $rss_kb * 1024 / 1e6 }")")" \
    "< 100 MB" "$(yes_no "$rss_kb * 1024 < 100e6")"

# 5. Frames rendered offscreen at 1280x720 on two cores during the busiest run, best of 3.
note "offscreen frame rate on two cores"
best_fps=0
for i in 1 2 3; do
    rm -rf "$work/data"
    taskset -c 0,1 "$game" --offscreen --autoplay --scene Ingame --level "$level" --frames 600 --seed "$i" \
        --data-dir "$work/data" --report "$work/fps.json" >/dev/null 2>&1
    fps="$(report_field "$work/fps.json" framesPerSecond)"
    best_fps="$(awk "BEGIN { print ($fps > $best_fps) ? $fps : $best_fps }")"
done
row "fps offscreen 1280x720, 2 cores, level $level" "$(printf '%.1f' "$best_fps")" ">= 60" \
    "$(yes_no "$best_fps >= 60")"

# 6. Render headroom: uncapped frames on two cores at two sizes, best of 3 by frame rate; that run's frame
# times after its first second, its processor time per frame (all threads) and, at 1280x720, its peak memory.
best_run() { # best_run SIZE: prints the report of the fastest of 3 uncapped runs
    local size="$1" i fps best=0
    for i in 1 2 3; do
        rm -rf "$work/data" "$work/uncapped.json"
        taskset -c 0,1 "$game" --offscreen --uncapped --size "$size" --autoplay --scene Ingame --level "$level" \
            --frames 900 --seed "$i" --data-dir "$work/data" --report "$work/uncapped.json" >/dev/null 2>&1 || {
            note "an uncapped run at $size failed"
            continue
        }
        fps="$(report_field "$work/uncapped.json" framesPerSecond)"
        if awk "BEGIN { exit !(${fps:-0} > $best) }"; then
            best="$fps"
            cp "$work/uncapped.json" "$work/best-$size.json"
        fi
    done
    echo "$work/best-$size.json"
}
for size in 1280x720 1920x1080; do
    note "uncapped offscreen frames at $size on two cores"
    best="$(best_run "$size")"
    [[ -f "$best" ]] || {
        echo "bench: no uncapped run at $size finished" >&2
        exit 1
    }
    goal=$([[ $size == 1280x720 ]] && echo 80 || echo 60)
    fps="$(report_field "$best" framesPerSecond)"
    row "fps uncapped offscreen $size, 2 cores, level $level" "$(printf '%.1f' "$fps")" ">= $goal" \
        "$(yes_no "$fps >= $goal")"
    row "  frame time $size: median / 99th percentile" \
        "$(printf '%.1f / %.1f ms' "$(report_field "$best" frameMsMedian)" "$(report_field "$best" frameMsP99)")" \
        "-" "-"
    over="$(report_field "$best" framesOver33Ms)"
    row "  frames of 33 ms or more after the first second, $size" \
        "$(printf '%.0f (longest %.1f ms)' "$over" "$(report_field "$best" frameMsMax)")" "0" "$(yes_no "$over == 0")"
    row "  processor time per frame $size (all threads)" \
        "$(printf '%.1f ms' "$(report_field "$best" cpuMsPerFrame)")" "-" "-"
    if [[ $size == 1280x720 ]]; then
        rss_kb="$(report_field "$best" peakRssKb)"
        row "peak memory, offscreen 1280x720 run" "$(printf '%.1f MB' "$(awk "BEGIN { print $rss_kb * 1024 / 1e6 }")")" \
            "< 120 MB" "$(yes_no "$rss_kb * 1024 < 120e6")"
    fi
done
# A window needs a display: Xvfb's, when xvfb-run is there.
if command -v xvfb-run >/dev/null; then
    note "windowed run under Xvfb"
    rm -rf "$work/data"
    SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --size 1280x720 --autoplay --scene Ingame \
        --level "$level" --frames 600 --seed 1 --data-dir "$work/data" --report "$work/window.json" >/dev/null 2>&1 || true
    rss_kb="$(report_field "$work/window.json" peakRssKb 2>/dev/null || true)"
    if [[ -n "$rss_kb" ]]; then
        row "peak memory, windowed 1280x720 run (Xvfb)" \
            "$(printf '%.1f MB' "$(awk "BEGIN { print $rss_kb * 1024 / 1e6 }")")" "< 120 MB" \
            "$(yes_no "$rss_kb * 1024 < 120e6")"
    fi
fi

# 7. The size of the game: the stripped executable plus its assets.
strip --strip-all -o "$work/tindrel" "$game"
exe_bytes="$(stat -c %s "$work/tindrel")"
asset_bytes="$(du -sb "$TINDREL_ROOT/assets" | cut -f1)"
total=$((exe_bytes + asset_bytes))
row "game size: stripped executable + assets" \
    "$(printf '%.1f MB (%.1f + %.1f)' "$(awk "BEGIN { print $total / 1e6 }")" \
        "$(awk "BEGIN { print $exe_bytes / 1e6 }")" "$(awk "BEGIN { print $asset_bytes / 1e6 }")")" \
    "< 15 MB" "$(yes_no "$total < 15e6")"

{
    echo "name|figure|goal|met?"
    printf '%s\n' "${rows[@]}"
} | column -t -s '|' -o ' | '
