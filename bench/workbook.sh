#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Workbook benchmark, in one run: the CPU time (user plus system) that elegxoi-check takes to
# check the columns ΑΦΜ, ΑΜΚΑ and IBAN of a workbook of ROWS rows and eight columns (the table of
# bench/batch_input with a column of row numbers), written with shared strings as Excel writes
# them and with inline strings, and of an .ods of ODS_ROWS rows, against openpyxl in read-only
# mode with python-stdnum checking the same columns, SheetJS (npm's xlsx) in Node reading them,
# and LibreOffice converting the workbook to CSV; then elegxoi-check's peak memory, against the
# unpacked size of the shared strings, which it holds, and on inline strings of 10 thousand rows
# and of ROWS. Beside them, the floor of any reader built on minizip and expat, as this one is
# (bench/xml_floor: the sheet's parts unpacked and parsed, nothing more). Prints the times and
# their ratios, and the load average before and after.
# Usage: bench/workbook.sh [BUILD_DIR [ROWS [ODS_ROWS [SHEETJS_DIR]]]]
#        (defaults: build/default, 1000000, 100000, and SheetJS installed by npm into a scratch
#        folder; needs Debian's python3-openpyxl, python3-stdnum, nodejs with npm and
#        libreoffice-calc-nogui)
# Each command runs once: the slowest take minutes, against which the machine's noise is small.
# Exits 1 when elegxoi-check takes more than 1/30 of openpyxl's CPU time, 1/15 of SheetJS's or
# 1/5 of LibreOffice's on the workbook of shared strings, or when its peak memory is more than
# 16 MiB above the unpacked shared strings, or than 16 MiB above that on 10 thousand rows.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
build=${1:-build/default}
rows=${2:-1000000}
ods_rows=${3:-100000}
sheetjs=${4:-}
program=$build/cli/elegxoi-check
input=$build/bench/batch_input
floor=$build/bench/xml_floor
need_built "$program" "$input" "$floor"
python=/usr/bin/python3
missing=()
"$python" -c 'import stdnum' 2>/dev/null || missing+=(python3-stdnum)
"$python" -c 'import openpyxl' 2>/dev/null || missing+=(python3-openpyxl)
command -v soffice >/dev/null || missing+=(libreoffice-calc-nogui)
[ -n "$sheetjs" ] || command -v npm >/dev/null || missing+=(npm)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
    echo "error: this benchmark needs ${missing[*]}: apt-get install ${missing[*]}" >&2
    exit 2
fi
make_scratch
if [ -z "$sheetjs" ]; then
    (cd "$scratch" && npm install --no-audit --no-fund --silent xlsx >/dev/null)
    sheetjs=$scratch/node_modules/xlsx
fi

echo "load average at the start: $(load)"
"$input" table "$rows" >"$scratch/table.csv"
"$input" table 10000 >"$scratch/small.csv"
"$input" table "$ods_rows" >"$scratch/ods.csv"
"$python" bench/workbook_make.py "$scratch/table.csv" "$scratch/shared.xlsx" shared
"$python" bench/workbook_make.py "$scratch/table.csv" "$scratch/inline.xlsx" inline
"$python" bench/workbook_make.py "$scratch/small.csv" "$scratch/small.xlsx" inline
"$python" bench/workbook_make.py "$scratch/ods.csv" "$scratch/table.ods" ods
strings=$("$python" -c 'import sys, zipfile
print(zipfile.ZipFile(sys.argv[1]).getinfo("xl/sharedStrings.xml").file_size // 1024)' \
    "$scratch/shared.xlsx")

# LibreOffice with a profile of its own, into a folder of its own.
soffice_csv() {
    soffice -env:UserInstallation=file://"$scratch/profile" --headless --convert-to csv \
        --outdir "$scratch/soffice" "$1"
}
# The peak resident memory in KiB of elegxoi-check on WORKBOOK.
peak() {
    /usr/bin/time -f %M -o "$scratch/peak" "$program" "$1" >/dev/null 2>&1 || [ $? -eq 1 ]
    tail -n 1 "$scratch/peak"
}
soffice_csv "$scratch/small.xlsx" >/dev/null 2>&1  # its profile made, outside the times

results=()
for book in shared.xlsx inline.xlsx table.ods; do
    path=$scratch/$book
    line="$book $(measure "$program" "$path" | cut -d' ' -f1)"
    if [ "$book" != table.ods ]; then
        line+=" $(measure "$python" bench/workbook_openpyxl.py "$path" | cut -d' ' -f1)"
    else
        line+=" -"
    fi
    line+=" $(measure node bench/workbook_sheetjs.js "$sheetjs" "$path" | cut -d' ' -f1)"
    line+=" $(measure soffice_csv "$path" | cut -d' ' -f1)"
    case $book in
        shared.xlsx) parts=(xl/sharedStrings.xml xl/worksheets/sheet1.xml) ;;
        inline.xlsx) parts=(xl/worksheets/sheet1.xml) ;;
        *) parts=(content.xml) ;;
    esac
    line+=" $(measure "$floor" parse "$path" "${parts[@]}" | cut -d' ' -f1)"
    results+=("$line")
done
shared_peak=$(peak "$scratch/shared.xlsx")
inline_peak=$(peak "$scratch/inline.xlsx")
small_peak=$(peak "$scratch/small.xlsx")

status=0
printf '%s\n' "${results[@]}" | awk -v rows="$rows" -v ods_rows="$ods_rows" \
    -v strings="$strings" -v shared_peak="$shared_peak" -v inline_peak="$inline_peak" \
    -v small_peak="$small_peak" '
BEGIN {
    printf "CPU time in ms: %d rows (.xlsx), %d rows (.ods), eight columns, three checked\n",
           rows, ods_rows
    printf "  %-12s %10s %10s %10s %10s %10s   %s\n", "workbook", "elegxoi", "openpyxl",
           "SheetJS", "soffice", "expat", "ratios to elegxoi-check"
}
{
    ratios = ($3 == "-" ? "" : sprintf("openpyxl %.0f, ", $3 / $2)) \
             sprintf("SheetJS %.1f, soffice %.1f, expat %.2f", $4 / $2, $5 / $2, $6 / $2)
    printf "  %-12s %10d %10s %10d %10d %10d   %s\n", $1, $2, $3, $4, $5, $6, ratios
    if ($1 == "shared.xlsx") {
        bad = $3 / $2 < 30 || $4 / $2 < 15 || $5 / $2 < 5
    }
}
END {
    printf "  (at least: openpyxl 30, SheetJS 15, soffice 5; expat: the parts unpacked and\n"
    printf "  parsed by expat with handlers that do nothing, the least that a reader on them spends)\n"
    printf "peak resident memory of elegxoi-check\n"
    printf "  shared strings, %d rows   %7d KiB (the shared strings unpacked: %d KiB; " \
           "at most 16384 KiB above)\n", rows, shared_peak, strings
    printf "  inline strings, 10000 rows %7d KiB\n", small_peak
    printf "  inline strings, %d rows   %7d KiB (at most 16384 KiB above)\n", rows, inline_peak
    exit bad || shared_peak > strings + 16384 || inline_peak > small_peak + 16384
}' || status=1
echo "load average at the end: $(load)"
exit $status
