# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The helpers that the benchmarks share; each sources this file from the top of the worktree.

# Ends the benchmark, status 2, unless each file is there.
need_built() {
    local file
    for file; do
        [ -e "$file" ] || { echo "error: $file not built; build it first" >&2; exit 2; }
    done
}

# Makes the folder $scratch, removed when the benchmark ends.
make_scratch() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
}

# Prints the CPU time (user plus system) and the wall time of the command in milliseconds; its
# output goes nowhere, and status 1, which says that some number is wrong, is no failure.
measure() {
    local TIMEFORMAT='%3U %3S %3R' times
    times=$({ time "$@" >/dev/null 2>&1 || [ $? -eq 1 ]; } 2>&1)
    awk '{printf "%.0f %.0f\n", ($1 + $2) * 1000, $3 * 1000}' <<<"$times"
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The median of field FIELD (from 1) of the other arguments, as measure prints them.
median_of() {
    local field=$1
    shift
    printf '%s\n' "$@" | cut -d' ' -f"$field" | median
}

# Other work on the machine slows the runs: how busy it is.
load() { cut -d' ' -f1-3 /proc/loadavg; }
