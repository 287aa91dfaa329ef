#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the workbooks of tests/cli/workbooks/ from payroll.fods, as LibreOffice saves them: an
# Excel workbook (shared strings, numbers where AFMs were typed, formats of zeros, formulas, rich
# text, two sheets), an OpenDocument spreadsheet, and each sheet saved as CSV (';', UTF-8, cells
# as shown), against which the workbooks' findings are held. Run it after changing
# payroll.fods, and commit what it makes. Needs Debian's libreoffice-calc-nogui.
set -euo pipefail
folder=$(cd "$(dirname "$0")/../tests/cli/workbooks" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$folder/payroll.fods" "$work/"
cd "$work"
# A profile of its own, so that a LibreOffice that the user has open is not asked.
profile=(-env:UserInstallation=file://"$work/profile")
soffice "${profile[@]}" --headless --convert-to xlsx payroll.fods >/dev/null
soffice "${profile[@]}" --headless --convert-to ods payroll.fods >/dev/null
# 59 is ';', 34 '"', 76 UTF-8; the last token, -1, saves each sheet as a file of its own.
soffice "${profile[@]}" --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,true,false,false,-1' \
    payroll.xlsx >/dev/null
cp payroll.xlsx payroll.ods "$folder/"
cp payroll-Φύλλο1.csv "$folder/payroll-1.csv"
cp payroll-Φύλλο2.csv "$folder/payroll-2.csv"
