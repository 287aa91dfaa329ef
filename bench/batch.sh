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
source bench/common.sh
build=${1:-build/default}
count=${2:-10000000}
runs=${3:-9}
program=$build/cli/elegxoi-check
input=$build/bench/batch_input
need_built "$program" "$input"
make_scratch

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
    wc_cpu=$(median_of 1 "${wc_runs[@]}")
    wc_wall=$(median_of 2 "${wc_runs[@]}")
    check_cpu=$(median_of 1 "${check_runs[@]}")
    check_wall=$(median_of 2 "${check_runs[@]}")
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
