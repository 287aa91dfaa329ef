#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions of elegxoi-check's line mode, counted by callgrind: one run over COUNT well-formed
# AFMs and one over COUNT well-formed IBANs (bench/batch_input), in total and per line, start-up
# included. The count does not depend on the machine's load, so two builds compare exactly: run
# it on each.
# Usage: bench/batch_instructions.sh [BUILD_DIR [COUNT]]   (defaults: build/default, 1000000;
# needs valgrind; BUILD_DIR needs only elegxoi-check, and a batch_input of any build does)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
build=${1:-build/default}
count=${2:-1000000}
program=$build/cli/elegxoi-check
input=$build/bench/batch_input
[ -x "$input" ] || input=build/default/bench/batch_input
need_built "$program" "$input"
command -v valgrind >/dev/null || { echo "error: valgrind is needed" >&2; exit 2; }
make_scratch

for kind in afm iban; do
    "$input" "$kind" "$count" >"$scratch/$kind.txt"
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" \
        "$program" "$kind" "$scratch/$kind.txt" >/dev/null 2>"$scratch/log" ||
        { cat "$scratch/log" >&2; exit 2; }
    awk -v kind="$kind" -v count="$count" '/^(summary|totals):/ {
        printf "%-4s %d lines: %.3f M instructions, %.2f per line\n", kind, count, $2 / 1e6,
               $2 / count
        exit
    }' "$scratch/out"
done
