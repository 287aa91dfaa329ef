#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What bench/table.sh weighs elegxoi-check against: Python's csv module reading a table and
# python-stdnum judging its columns ΑΦΜ, ΑΜΚΑ and IBAN, printing "TABLE:LINE:HEADING: ΛΑΘΟΣ" for
# each cell that is not well formed and the count on standard error, as elegxoi-check does.
# stdnum takes away blanks, hyphens and the "EL" and "GR" before a number, as --normalise does,
# and takes an AFM of 8 digits for one that began with 0, which elegxoi-check reports instead: the
# verdicts differ there, the work hardly.
# Usage: table_stdnum.py TABLE   (needs Debian's python3-stdnum)
import csv
import sys

from stdnum import iban
from stdnum.gr import amka, vat

checks = {"ΑΦΜ": vat.is_valid, "ΑΜΚΑ": amka.is_valid, "IBAN": iban.is_valid}
path = sys.argv[1]
wrong = 0
with open(path, encoding="utf-8-sig", newline="") as table, \
        open(sys.stdout.fileno(), "w", encoding="utf-8", closefd=False) as out:
    reader = csv.reader(table, delimiter=";")
    headings = next(reader)
    columns = [(headings.index(heading), heading, check) for heading, check in checks.items()]
    begins = reader.line_num + 1
    for row in reader:
        for index, heading, check in columns:
            if not check(row[index]):
                wrong += 1
                out.write(f"{path}:{begins}:{heading}: ΛΑΘΟΣ\n")
        begins = reader.line_num + 1
print(f"{wrong} ΛΑΘΟΣ", file=sys.stderr)
