#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Batch benchmark: the CPU time (user plus system) and the wall time elegxoi-check takes over a
# file of COUNT well-formed AFMs, and over one of COUNT well-formed IBANs, one per line, against
# those of wc -l reading the same file; both run alternately, from the file cache, in one run.
# Prints the medians and the ratios of CPU time, which do not depend on how busy the machine is,
# and the load average before and after.
# Usage: bench/batch.sh [BUILD_DIR [COUNT [RUNS]]]   (defaults: build/default, 10000000, 9)
# Exits 1 when elegxoi-check takes more than 3 times the CPU time of wc -l on either file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
count=${2:-10000000}
runs=${3:-9}
program=$build/cli/elegxoi-check
input=$build/bench/batch_input
for file in "$program" "$input"; do
    [ -x "$file" ] || { echo "error: $file not built; build $build first" >&2; exit 2; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Prints the CPU time (user plus system) and the wall time of the command in milliseconds; its
# output goes nowhere.
measure() {
    local TIMEFORMAT='%3U %3S %3R' times
    times=$({ time "$@" >/dev/null 2>&1 || [ $? -eq 1 ]; } 2>&1)
    awk '{printf "%.0f %.0f\n", ($1 + $2) * 1000, $3 * 1000}' <<<"$times"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Other work on the machine slows the wall times: say how busy it was.
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "load average at the start: $(load)"
status=0
for kind in afm iban; do
    file=$scratch/$kind.txt
    "$input" "$kind" "$count" >"$file"
    "$program" "$kind" "$file" 2>/dev/null ||
        { echo "error: elegxoi-check found a $kind in $file not well formed" >&2; exit 2; }
    wc -l "$file" >/dev/null  # in the file cache for both
    wc_runs=() check_runs=()
    for ((i = 0; i < runs; i++)); do
        wc_runs+=("$(measure wc -l "$file")")
        check_runs+=("$(measure "$program" "$kind" "$file")")
    done
    wc_cpu=$(printf '%s\n' "${wc_runs[@]}" | cut -d' ' -f1 | median)
    wc_wall=$(printf '%s\n' "${wc_runs[@]}" | cut -d' ' -f2 | median)
    check_cpu=$(printf '%s\n' "${check_runs[@]}" | cut -d' ' -f1 | median)
    check_wall=$(printf '%s\n' "${check_runs[@]}" | cut -d' ' -f2 | median)
    awk -v kind="$kind" -v count="$count" -v size="$(stat -c %s "$file")" -v runs="$runs" \
        -v wc="$wc_cpu" -v ww="$wc_wall" -v cc="$check_cpu" -v cw="$check_wall" 'BEGIN {
        ratio = cc / wc
        printf "%s: %d well-formed lines, %.1f MB, median of %d alternate runs each\n",
               kind, count, size / 1e6, runs
        printf "  %-26s %8s %8s\n", "", "CPU", "wall"
        printf "  %-26s %5.0f ms %5.0f ms\n", "wc -l FILE", wc, ww
        printf "  %-26s %5.0f ms %5.0f ms  %5.1f ns of CPU per line\n",
               "elegxoi-check " kind " FILE", cc, cw, cc * 1e6 / count
        printf "  CPU time ratio %.2f (at most 3), wall time ratio %.2f\n", ratio, cw / ww
        exit ratio > 3
    }' || status=1
done
echo "load average at the end: $(load)"
exit $status
