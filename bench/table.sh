#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Table benchmark, in one run: the CPU time (user plus system) that elegxoi-check takes to check
# the columns ΑΦΜ, ΑΜΚΑ and IBAN of a table of ROWS rows (bench/batch_input table: about 110
# bytes a row, ';', Greek headings, a mix of good and bad numbers as offices type them), with
# --report and without, against Miller merely cutting the same three columns out and Python's csv
# module with python-stdnum checking them; then elegxoi-check's peak memory on 10 thousand and on
# 10 million rows, each piped from the generator so that the 1.1 GB table is never stored.
# Prints the medians and the ratios of CPU time, which do not depend on how busy the machine is,
# and the load average before and after.
# Usage: bench/table.sh [BUILD_DIR [ROWS [RUNS]]]   (defaults: build/default, 1000000, 5)
# Python runs once: it takes a minute or more, against which the machine's noise is small.
# Exits 1 when elegxoi-check takes more than 1/20 of Miller's CPU time or more than 1/400 of
# Python's, when --report more than doubles its CPU time, or when its peak memory on 10 million
# rows exceeds that on 10 thousand by more than 10 %.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
build=${1:-build/default}
rows=${2:-1000000}
runs=${3:-5}
program=$build/cli/elegxoi-check
input=$build/bench/batch_input
need_built "$program" "$input"
# Debian's Python, where python3-stdnum installs.
python=/usr/bin/python3
missing=()
command -v mlr >/dev/null || missing+=(miller)
"$python" -c 'import stdnum' 2>/dev/null || missing+=(python3-stdnum)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
    echo "error: this benchmark needs ${missing[*]}: apt-get install ${missing[*]}" >&2
    exit 2
fi
make_scratch

echo "load average at the start: $(load)"

# --normalise, as the IBANs have their "GR" and some are in groups of four; python-stdnum takes
# blanks and prefixes away too.
columns=(--column ΑΦΜ=afm --column ΑΜΚΑ=amka --column IBAN=iban --normalise)
table=$scratch/table.csv
"$input" table "$rows" >"$table"
echo "commands: $program ${columns[*]} [--report REPORT] TABLE"
echo "          mlr --icsv --ifs ';' cut -f ΑΦΜ,ΑΜΚΑ,IBAN TABLE"
echo "          $python bench/table_stdnum.py TABLE"
check_runs=() report_runs=() cut_runs=()
for ((i = 0; i < runs; i++)); do
    check_runs+=("$(measure "$program" "${columns[@]}" "$table")")
    report_runs+=("$(measure "$program" "${columns[@]}" --report "$scratch/report.csv" "$table")")
    cut_runs+=("$(measure mlr --icsv --ifs ';' cut -f ΑΦΜ,ΑΜΚΑ,IBAN "$table")")
done
stdnum=$(measure "$python" bench/table_stdnum.py "$table" | cut -d' ' -f1)
check=$(median_of 1 "${check_runs[@]}")
report=$(median_of 1 "${report_runs[@]}")
cut=$(median_of 1 "${cut_runs[@]}")

# The peak resident memory in KiB of elegxoi-check, with the given options, over COUNT rows.
peak() {
    local count=$1
    shift
    "$input" table "$count" |
        /usr/bin/time -f %M -o "$scratch/peak" "$program" "${columns[@]}" "$@" - >/dev/null 2>&1 ||
        [ $? -eq 1 ]
    tail -n 1 "$scratch/peak"  # after the line that says the status, when it is not 0
}
small=$(peak 10000)
large=$(peak 10000000)
small_report=$(peak 10000 --report "$scratch/report.csv")
large_report=$(peak 10000000 --report "$scratch/report.csv")

status=0
awk -v rows="$rows" -v size="$(stat -c %s "$table")" -v runs="$runs" -v check="$check" \
    -v report="$report" -v cut="$cut" -v stdnum="$stdnum" -v small="$small" -v large="$large" \
    -v small_report="$small_report" -v large_report="$large_report" 'BEGIN {
    printf "%d rows, %.1f MB, three columns; CPU time, median of %d alternate runs (Python: 1)\n",
           rows, size / 1e6, runs
    printf "  %-32s %7.0f ms  %6.1f ns per row\n", "elegxoi-check, checking", check,
           check * 1e6 / rows
    printf "  %-32s %7.0f ms\n", "elegxoi-check with --report", report
    printf "  %-32s %7.0f ms\n", "Miller, cutting the columns out", cut
    printf "  %-32s %7.0f ms\n", "Python csv with python-stdnum", stdnum
    printf "  Miller / elegxoi-check %.1f (at least 20)\n", cut / check
    printf "  Python / elegxoi-check %.0f (at least 400)\n", stdnum / check
    printf "  --report / without %.2f (at most 2)\n", report / check
    printf "peak resident memory of elegxoi-check\n"
    printf "  %-20s %8s %8s\n", "", "checking", "--report"
    printf "  %-20s %5d KiB %5d KiB\n", "10 thousand rows", small, small_report
    printf "  %-20s %5d KiB %5d KiB  (at most 10 %% more)\n", "10 million rows", large,
           large_report
    exit cut / check < 20 || stdnum / check < 400 || report / check > 2 ||
         large > small * 1.1 || large_report > small_report * 1.1
}' || status=1
echo "load average at the end: $(load)"
exit $status
