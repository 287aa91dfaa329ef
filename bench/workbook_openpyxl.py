#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What bench/workbook.sh weighs elegxoi-check against: openpyxl in read-only mode iterating a
# workbook's first sheet and python-stdnum judging its columns ΑΦΜ, ΑΜΚΑ and IBAN, printing
# "TABLE:ROW:HEADING: ΛΑΘΟΣ" for each cell that is not well formed, as elegxoi-check does.
# Usage: workbook_openpyxl.py WORKBOOK.xlsx   (needs Debian's python3-openpyxl, python3-stdnum)
import sys

import openpyxl
from stdnum import iban
from stdnum.gr import amka, vat

checks = {"ΑΦΜ": vat.is_valid, "ΑΜΚΑ": amka.is_valid, "IBAN": iban.is_valid}
path = sys.argv[1]
wrong = 0
sheet = openpyxl.load_workbook(path, read_only=True).worksheets[0]
with open(sys.stdout.fileno(), "w", encoding="utf-8", closefd=False) as out:
    rows = sheet.iter_rows(values_only=True)
    headings = list(next(rows))
    columns = [(headings.index(heading), heading, check) for heading, check in checks.items()]
    for number, row in enumerate(rows, start=2):
        for index, heading, check in columns:
            if not check(str(row[index])):
                wrong += 1
                out.write(f"{path}:{number}:{heading}: ΛΑΘΟΣ\n")
print(f"{wrong} ΛΑΘΟΣ", file=sys.stderr)
