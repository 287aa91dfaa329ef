#!/usr/bin/env bash
# Startup benchmark: the time from starting a program until its window is on screen, and the
# program's peak memory (VmHWM) at that moment, for the program elegxoi and for a bare Qt
# window of the same size, run alternately on one X display; prints the medians and ratios.
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]   (defaults: build/default, 20)
# Needs xdotool; without a display it runs itself on Xvfb (xvfb-run). Exits 1 when the program
# takes more than 1.25 times the bare window's time or more than 10 MiB over its memory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${2:-20}
program=$build/ui/elegxoi
bare=$build/bench/startup/bare_window
for file in "$program" "$bare"; do
    [ -x "$file" ] || { echo "error: $file not built; build $build first" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -noreset" "$0" "$@"
fi

# Starts $1, waits until a window of its process is mapped, then prints the time taken in
# microseconds and the peak resident memory in KiB, and ends the process. xdotool's own --sync
# polls only twice a second, so the wait polls every few milliseconds itself.
measure() {
    local start end pid peak
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "error: $1 ended before showing a window" >&2; exit 2; }
        sleep 0.002
    done
    end=$(date +%s%N)
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(( (end - start) / 1000 )) $peak"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

measure "$program" >/dev/null  # warm the file cache for both
measure "$bare" >/dev/null
program_runs=() bare_runs=()
for ((i = 0; i < runs; i++)); do
    program_runs+=("$(measure "$program")")
    bare_runs+=("$(measure "$bare")")
done

program_time=$(printf '%s\n' "${program_runs[@]}" | cut -d' ' -f1 | median)
bare_time=$(printf '%s\n' "${bare_runs[@]}" | cut -d' ' -f1 | median)
program_peak=$(printf '%s\n' "${program_runs[@]}" | cut -d' ' -f2 | median)
bare_peak=$(printf '%s\n' "${bare_runs[@]}" | cut -d' ' -f2 | median)

awk -v runs="$runs" -v pt="$program_time" -v bt="$bare_time" -v pp="$program_peak" \
    -v bp="$bare_peak" 'BEGIN {
    ratio = pt / bt; extra = (pp - bp) / 1024
    printf "startup until the window is mapped, median of %d alternate runs each\n", runs
    printf "  %-12s %9.1f ms  %9.1f MiB peak\n", "elegxoi", pt / 1000, pp / 1024
    printf "  %-12s %9.1f ms  %9.1f MiB peak\n", "bare window", bt / 1000, bp / 1024
    printf "  time ratio %.3f (target <= 1.25), memory %+.1f MiB (target <= 10)\n", ratio, extra
    exit !(ratio <= 1.25 && extra <= 10)
}'
