#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What bench/workbook_report.sh weighs elegxoi-check's workbook report against: openpyxl in its
# write-only mode writing the cells of a CSV report, each as text, into a workbook of one sheet,
# as elegxoi-check's workbook holds them.
# Usage: report_openpyxl.py CSV_REPORT WORKBOOK   (needs Debian's python3-openpyxl)
import csv
import sys

import openpyxl

report, workbook = sys.argv[1:]
book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet()
with open(report, encoding="utf-8-sig", newline="") as table:
    for row in csv.reader(table, delimiter=";"):
        sheet.append(row)
book.save(workbook)
