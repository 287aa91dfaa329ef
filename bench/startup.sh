#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Startup benchmark: from starting a program until its first paint (the first time it sends the
# X server a window's pixels), the wall time, the CPU time of all its threads, its anonymous
# memory (RssAnon) and, beside them, its peak resident memory (VmHWM), for elegxoi, for the
# floor (the same content written by hand in Qt Widgets, pictures stored at shown size) and for
# a bare Qt window of the same size, run in turn on one X display; prints the medians and the
# ratios to the floor and the bare window. The figures at the first paint are taken inside each
# program by the preloaded library first_paint.
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]   (defaults: build/default, 20)
# Without a display it runs itself on Xvfb (xvfb-run). Exits 1 when the program takes more than
# 1.05 times the floor's CPU time or more than 1 MiB over its anonymous memory.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
build=${1:-build/default}
runs=${2:-20}
programs=("$build/ui/elegxoi" "$build/bench/startup/floor_window" "$build/bench/startup/bare_window")
names=(elegxoi floor bare)
preload=$build/bench/startup/libfirst_paint.so
need_built "${programs[@]}" "$preload"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -noreset" "$0" "$@"
fi
preload=$(realpath "$preload")
make_scratch
record=$scratch/record

# Starts $1 and waits until it has painted, then prints the wall time taken and the CPU time
# used in microseconds, and the anonymous and the peak resident memory in KiB, and ends it.
until_painted() {
    local start pid wall cpu anon peak
    : >"$record"
    start=$(date +%s%N)
    LD_PRELOAD=$preload FIRST_PAINT_FILE=$record "$1" >/dev/null 2>&1 &
    pid=$!
    until [ -s "$record" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "error: $1 ended before painting" >&2; exit 2; }
        sleep 0.002
    done
    read -r wall cpu anon peak <"$record"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$((wall - start / 1000)) $cpu $anon $peak"
}

for program in "${programs[@]}"; do
    until_painted "$program" >/dev/null # warm the file cache
done
declare -A samples
for ((i = 0; i < runs; i++)); do
    for k in "${!programs[@]}"; do
        samples[$k]+="$(until_painted "${programs[k]}")"$'\n'
    done
done

results=()
for k in "${!programs[@]}"; do
    for field in 1 2 3 4; do
        results+=("$(printf '%s' "${samples[$k]}" | cut -d' ' -f$field | median)")
    done
done

awk -v runs="$runs" -v r="${results[*]}" -v n="${names[*]}" 'BEGIN {
    split(r, v, " "); split(n, name, " ")
    printf "startup until the first paint, median of %d runs each, in turn\n", runs
    printf "  %-8s %9s %9s %13s %10s\n", "", "wall ms", "CPU ms", "RssAnon MiB", "peak MiB"
    for (k = 0; k < 3; k++)
        printf "  %-8s %9.1f %9.1f %13.2f %10.1f\n", name[k + 1], v[4 * k + 1] / 1000,
               v[4 * k + 2] / 1000, v[4 * k + 3] / 1024, v[4 * k + 4] / 1024
    cpu = v[2] / v[6]; extra = (v[3] - v[7]) / 1024
    printf "  elegxoi / floor: wall %.3f, CPU %.3f (target <= 1.05), RssAnon %+.2f MiB (target <= 1), peak %+.2f MiB\n",
           v[1] / v[5], cpu, extra, (v[4] - v[8]) / 1024
    printf "  elegxoi / bare:  wall %.3f, CPU %.3f, RssAnon %+.2f MiB, peak %+.2f MiB\n",
           v[1] / v[9], v[2] / v[10], (v[3] - v[11]) / 1024, (v[4] - v[12]) / 1024
    exit !(cpu <= 1.05 && extra <= 1)
}'
