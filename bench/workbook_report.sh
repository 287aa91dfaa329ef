#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Workbook report benchmark, in one run: the CPU time (user plus system) that elegxoi-check takes
# to check the columns ΑΦΜ, ΑΜΚΑ and IBAN of a table of ROWS rows (the bench/batch_input table of
# bench/table.sh) with --normalise --report REPORT.xlsx, against openpyxl's write-only mode
# writing the same cells, each as text, read from the CSV report of the same check
# (bench/report_openpyxl.py); then elegxoi-check's peak memory writing the workbook of 10
# thousand and of 1 million rows, each piped from the generator. Prints the medians and the
# ratios of CPU time, and the load average before and after.
# Usage: bench/workbook_report.sh [BUILD_DIR [ROWS [RUNS]]]   (defaults: build/default, 1000000,
# 3); openpyxl runs once, as it takes minutes.
# Exits 1 when elegxoi-check takes more than 1/10 of openpyxl's CPU time, or when its peak
# memory on 1 million rows exceeds that on 10 thousand by more than 10 %.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
build=${1:-build/default}
rows=${2:-1000000}
runs=${3:-3}
program=$build/cli/elegxoi-check
input=$build/bench/batch_input
need_built "$program" "$input"
python=/usr/bin/python3
if ! "$python" -c 'import openpyxl' 2>/dev/null || [ ! -x /usr/bin/time ]; then
    echo "error: this benchmark needs python3-openpyxl and time: apt-get install" \
         "python3-openpyxl time" >&2
    exit 2
fi
make_scratch

echo "load average at the start: $(load)"
columns=(--column ΑΦΜ=afm --column ΑΜΚΑ=amka --column IBAN=iban --normalise)
table=$scratch/table.csv
"$input" table "$rows" >"$table"
echo "commands: $program ${columns[*]} --report REPORT.xlsx TABLE"
echo "          $python bench/report_openpyxl.py REPORT.csv WORKBOOK"
report_runs=()
for ((i = 0; i < runs; i++)); do
    report_runs+=("$(measure "$program" "${columns[@]}" --report "$scratch/report.xlsx" "$table")")
done
report=$(median_of 1 "${report_runs[@]}")
measure "$program" "${columns[@]}" --report "$scratch/report.csv" "$table" >/dev/null
openpyxl=$(measure "$python" bench/report_openpyxl.py "$scratch/report.csv" \
                   "$scratch/openpyxl.xlsx" | cut -d' ' -f1)
cells=$("$python" -c 'import csv, sys
print(sum(sum(1 for cell in row if cell) for row in csv.reader(
    open(sys.argv[1], encoding="utf-8-sig", newline=""), delimiter=";")))' "$scratch/report.csv")

# The peak resident memory in KiB of elegxoi-check writing the workbook of COUNT rows.
peak() {
    "$input" table "$1" |
        /usr/bin/time -f %M -o "$scratch/peak" "$program" "${columns[@]}" \
            --report "$scratch/peak.xlsx" - >/dev/null 2>&1 || [ $? -eq 1 ]
    tail -n 1 "$scratch/peak"  # after the line that says the status, when it is not 0
}
small=$(peak 10000)
large=$(peak 1000000)

status=0
awk -v rows="$rows" -v cells="$cells" -v size="$(stat -c %s "$scratch/report.xlsx")" \
    -v runs="$runs" -v report="$report" -v openpyxl="$openpyxl" -v small="$small" \
    -v large="$large" 'BEGIN {
    printf "%d rows, %d cells that are not empty, a workbook of %.1f MB; CPU time, median of %d " \
           "runs (openpyxl: 1)\n", rows, cells, size / 1e6, runs
    printf "  %-40s %7.0f ms  %6.0f ns per cell\n", "elegxoi-check, checking into .xlsx", report,
           report * 1e6 / cells
    printf "  %-40s %7.0f ms  %6.0f ns per cell\n", "openpyxl write-only, writing the cells",
           openpyxl, openpyxl * 1e6 / cells
    printf "  openpyxl / elegxoi-check %.1f (at least 10)\n", openpyxl / report
    printf "peak resident memory of elegxoi-check writing the workbook\n"
    printf "  %-20s %6d KiB\n", "10 thousand rows", small
    printf "  %-20s %6d KiB  (at most 10 %% more)\n", "1 million rows", large
    exit openpyxl / report < 10 || large > small * 1.1
}' || status=1
echo "load average at the end: $(load)"
exit $status
