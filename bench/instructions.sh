#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions per check, counted by callgrind: for each check and each case (valid, invalid and
# blank-padded numbers, 4096 random texts each), the instructions of a run of check_instructions
# less those of its baseline run, which makes the same texts and calls a check that does nothing,
# divided by the number of texts. The count does not depend on the machine's load.
# Usage: bench/instructions.sh [BUILD_DIR]   (default: build/default; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
build=${1:-build/default}
driver=$build/bench/check_instructions
need_built "$driver"
command -v valgrind >/dev/null || { echo "error: valgrind is needed" >&2; exit 2; }
texts=4096
make_scratch

# The instructions of one run of the driver with the given arguments.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" "$driver" "$@" \
        >/dev/null 2>"$scratch/log" || { cat "$scratch/log" >&2; exit 2; }
    awk '/^(summary|totals):/ {print $2; exit}' "$scratch/out"
}

printf '%-6s %8s %8s %8s\n' check valid invalid padded
for kind in afm amka iban; do
    row=$(printf '%-6s' "$kind")
    for case in valid invalid padded; do
        checked=$(instructions "$kind" "$case")
        base=$(instructions "$kind" "$case" --baseline)
        row+=$(awk -v c="$checked" -v b="$base" -v n="$texts" 'BEGIN {printf " %8.1f", (c - b) / n}')
    done
    echo "$row"
done
