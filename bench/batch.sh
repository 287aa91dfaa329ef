#!/usr/bin/env bash
# Batch benchmark: the time elegxoi-check takes over a file of COUNT well-formed AFMs, and over
# one of COUNT well-formed IBANs, one per line, against the time wc -l takes to read the same
# file; both run alternately, from the file cache, in one run. Prints the medians and ratios, and
# the load average before and after.
# Usage: bench/batch.sh [BUILD_DIR [COUNT [RUNS]]]   (defaults: build/default, 10000000, 9)
# Exits 1 when elegxoi-check takes more than 3 times as long as wc -l on either file.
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

# Prints the wall time of the command in microseconds; its output goes nowhere.
measure() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Other work on the machine slows the two-threaded command more than wc -l: say how busy it was.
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
    wc_time=$(printf '%s\n' "${wc_runs[@]}" | median)
    check_time=$(printf '%s\n' "${check_runs[@]}" | median)
    awk -v kind="$kind" -v count="$count" -v size="$(stat -c %s "$file")" -v runs="$runs" \
        -v wt="$wc_time" -v ct="$check_time" 'BEGIN {
        ratio = ct / wt
        printf "%s: %d well-formed lines, %.1f MB, median of %d alternate runs each\n",
               kind, count, size / 1e6, runs
        printf "  %-26s %8.1f ms\n", "wc -l FILE", wt / 1000
        printf "  %-26s %8.1f ms  %6.1f ns per line\n", "elegxoi-check " kind " FILE", ct / 1000,
               ct * 1000 / count
        printf "  ratio %.2f (at most 3)\n", ratio
        exit ratio > 3
    }' || status=1
done
echo "load average at the end: $(load)"
exit $status
