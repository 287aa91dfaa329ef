#!/usr/bin/env bash
# Startup benchmark: the time from starting a program until its window is on screen, the CPU
# time it has used by then (all its threads, from /proc/PID/task/*/schedstat) and its peak
# memory (VmHWM) at that moment, for elegxoi, for the floor (the same content written by hand
# in Qt Widgets, pictures stored at shown size) and for a bare Qt window of the same size, run
# in turn on one X display; prints the medians and the ratios to the floor and the bare window.
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]   (defaults: build/default, 20)
# Needs xdotool; without a display it runs itself on Xvfb (xvfb-run). Exits 1 when the program
# takes more than 1.05 times the floor's CPU time or more than 1 MiB over its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${2:-20}
programs=("$build/ui/elegxoi" "$build/bench/startup/floor_window" "$build/bench/startup/bare_window")
names=(elegxoi floor bare)
for file in "${programs[@]}"; do
    [ -x "$file" ] || { echo "error: $file not built; build $build first" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -noreset" "$0" "$@"
fi

# Starts $1, waits until a window of its process is mapped, then prints the time taken and the
# CPU time used in microseconds and the peak resident memory in KiB, and ends the process.
# xdotool's own --sync polls only twice a second, so the wait polls every few milliseconds.
measure() {
    local start end pid peak cpu
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "error: $1 ended before showing a window" >&2; exit 2; }
        sleep 0.002
    done
    end=$(date +%s%N)
    cpu=$(cat /proc/"$pid"/task/*/schedstat | awk '{ns += $1} END {print int(ns / 1000)}')
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(( (end - start) / 1000 )) $cpu $peak"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for program in "${programs[@]}"; do
    measure "$program" >/dev/null # warm the file cache
done
declare -A samples
for ((i = 0; i < runs; i++)); do
    for k in "${!programs[@]}"; do
        samples[$k]+="$(measure "${programs[k]}")"$'\n'
    done
done

results=()
for k in "${!programs[@]}"; do
    for field in 1 2 3; do
        results+=("$(printf '%s' "${samples[$k]}" | cut -d' ' -f$field | median)")
    done
done

awk -v runs="$runs" -v r="${results[*]}" -v n="${names[*]}" 'BEGIN {
    split(r, v, " "); split(n, name, " ")
    printf "startup until the window is mapped, median of %d runs each, in turn\n", runs
    printf "  %-8s %9s %9s %11s\n", "", "wall ms", "CPU ms", "peak MiB"
    for (k = 0; k < 3; k++)
        printf "  %-8s %9.1f %9.1f %11.1f\n", name[k + 1], v[3 * k + 1] / 1000,
               v[3 * k + 2] / 1000, v[3 * k + 3] / 1024
    cpu = v[2] / v[5]; extra = (v[3] - v[6]) / 1024
    printf "  elegxoi / floor: wall %.3f, CPU %.3f (target <= 1.05), memory %+.2f MiB (target <= 1)\n",
           v[1] / v[4], cpu, extra
    printf "  elegxoi / bare:  wall %.3f, CPU %.3f, memory %+.2f MiB\n",
           v[1] / v[7], v[2] / v[8], (v[3] - v[9]) / 1024
    exit !(cpu <= 1.05 && extra <= 1)
}'
