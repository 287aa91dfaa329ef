#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# elegxoi-check's report as a workbook, --report NAME.xlsx, read back as a spreadsheet user meets
# it. Tables as a Greek spreadsheet saves them, in UTF-8 and in Windows-1253 (the latter under a
# Greek locale), with leading zeros, texts that a spreadsheet would take for a number, a date, a
# formula or a truth value, quotes, separators and a line break inside a field, empty checked
# cells, a cell whose check fails, a blank row and a cell longer than a workbook's cell holds,
# and a CSV report checked again, are each checked with --normalise --report, once into a CSV
# report and once into a workbook. openpyxl and LibreOffice Calc, headless, converting the
# workbook to CSV, must each read every cell of the workbook as the CSV report's field, as text:
# the table's cells literally, the added columns the same; the long cell cut to its first 32767
# characters, with a warning that names it. openpyxl must find the heading row bold, frozen and
# with a filter over the table, each ΛΑΘΟΣ and ΚΕΝΟ verdict filled with a colour of its own (a
# failed check's message as ΛΑΘΟΣ) and nothing else filled, and each column as wide as its texts
# within bounds; and the run must leave no other file behind.
# Usage: workbook_report_test.py PROGRAM SCRATCH_DIR [RUNNER...]   (Debian's python3-openpyxl
# and libreoffice-calc-nogui, and localedef from locales); RUNNER, as wine, runs PROGRAM.
import csv
import io
import os
import pathlib
import shutil
import subprocess
import sys

import openpyxl
from openpyxl.utils import get_column_letter

program, scratch, *runner = sys.argv[1:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

MOST = 32767
LONG = "α" * (MOST + 1000)
HEADINGS = ["Επώνυμο", "Α.Φ.Μ.", "ΑΜΚΑ", "IBAN", "Σημείωση"]
ROWS = [
    ["Παπαδόπουλος", "094019245", "01018012342", "GR16 0110 1250 0000 0001 2300 695", "=1+1"],
    ["Νικολάου; Αντωνίου", "94019245", "01018012343", "", 'Οδός "Ερμού" 5;\nΑθήνα'],
    ["", "", "", "", ""],
    ["Οικονόμου", " ", "32138012342", "GR8002601230000000123456789", "00123"],
    ["Ιωάννου", "EL094019246", "01018012342", "GR1012300000000000000000001", LONG],
    ["Γεωργίου", "1.60110125E+24", "0101801234", "0110125000000000012300695", "1e5"],
    ["Δήμου", "094019245", "", "GR16 0110 1250 0000 0001 2300 695", "TRUE"],
    ["Σταύρου", "12345678", "A1018012342", "", "02/01/2024"],
]
COLUMNS = ["--column", "ΑΦΜ=afm", "--column", "αμκα=amka", "--column", "IBAN=iban"]
# The long cell's place in the workbook, after the columns that the report adds.
LONG_CELL = "O6"


def fail(message):
    sys.exit(f"FAIL: {message}")


if not shutil.which("soffice"):
    fail("no soffice; scripts/deps.sh test installs libreoffice-calc-nogui")


def quoted(cell):
    """A field as a spreadsheet writes it: quoted when it holds ';', '"' or a line break."""
    if any(c in cell for c in ';"\n'):
        return '"' + cell.replace('"', '""') + '"'
    return cell


lines = "".join(";".join(quoted(cell) for cell in row) + "\r\n" for row in [HEADINGS] + ROWS)
# Each table by its name: its bytes, the encoding in which its CSV report is read, and the
# locale of its run.
TABLES = {
    "utf8": (b"\xef\xbb\xbf" + lines.encode("utf-8"), "utf-8-sig", "en"),
    "win1253": (("sep=;\r\n" + lines).encode("cp1253"), "cp1253", "el"),
}

if subprocess.run(["localedef", "-i", "el_GR", "-f", "UTF-8", f"{scratch}/el_GR.UTF-8"]).returncode:
    fail("localedef could not make el_GR.UTF-8; is the locales package installed?")
environment = {k: v for k, v in os.environ.items() if k != "LANGUAGE" and not k.startswith("LC_")}
locales = {
    "en": dict(environment, LANG="C.UTF-8"),
    "el": dict(environment, LANG="el_GR.UTF-8", LOCPATH=os.path.abspath(scratch)),
}


def check(table, report, language):
    """Runs the command in the scratch folder on `table` into `report`; its standard error."""
    run = subprocess.run([*runner, program, *COLUMNS, "--normalise", "--report", report, table],
                         cwd=scratch, env=locales[language], capture_output=True, text=True)
    if run.returncode != 1:
        fail(f"elegxoi-check on {table} into {report}: status {run.returncode}, expected 1\n"
             f"{run.stderr}")
    return run.stderr


def csv_report(name, encoding):
    """The CSV report's rows, its line "sep=;" left out, the long cell as a workbook keeps it."""
    with open(f"{scratch}/{name}", encoding=encoding, newline="") as report:
        text = report.read()
    if text.startswith("sep=;\r\n"):
        text = text[len("sep=;\r\n"):]
    return [[cell[:MOST] for cell in row] for row in csv.reader(io.StringIO(text), delimiter=";")]


# Each case: the table, the encoding of its CSV report, its locale; the first report of utf8.csv
# is checked again, its added columns replaced.
cases = []
for name, (data, encoding, language) in TABLES.items():
    pathlib.Path(scratch, f"{name}.csv").write_bytes(data)
    cases.append((f"{name}.csv", encoding, language))
cases.append(("utf8-report.csv", "utf-8-sig", "en"))
expected = {}
for table, encoding, language in cases:
    stem = table.removesuffix(".csv")
    check(table, f"{stem}-report.csv", language)
    expected[stem] = csv_report(f"{stem}-report.csv", encoding)
    # Named in capitals, as the name's ending chooses the workbook in any case.
    err = check(table, f"{stem}-report.XLSX", language)
    if LONG_CELL not in err or "32767" not in err:
        fail(f"{stem}-report.XLSX: no warning of the long cell {LONG_CELL}:\n{err}")
if expected["utf8-report"] != expected["utf8"]:
    fail("utf8-report.csv checked again does not give the report of utf8.csv")
left = sorted(os.listdir(scratch))
wanted = sorted([f"{name}.csv" for name in TABLES] + ["el_GR.UTF-8"] +
                [f"{table.removesuffix('.csv')}-report.{ending}" for table, _, _ in cases
                 for ending in ("csv", "XLSX")])
if left != wanted:
    fail(f"the scratch folder holds {left}, expected {wanted}")

# The table's own cells, literally, as the CSV report holds them among its added ones.
shown_headings = expected["utf8"][0]
for number, row in enumerate(ROWS, start=1):
    own = [cell for heading, cell in zip(shown_headings, expected["utf8"][number])
           if heading in HEADINGS]
    if own != [cell[:MOST] for cell in row]:
        fail(f"utf8-report.csv, row {number + 1}: the table's cells are {own}, expected {row}")

profile = pathlib.Path(scratch, "profile").resolve().as_uri()
for stem, rows in expected.items():
    workbook = f"{scratch}/{stem}-report.XLSX"
    # As LibreOffice reads it: saved as CSV in UTF-8, separated by commas.
    convert = subprocess.run(
        ["soffice", "--headless", f"-env:UserInstallation={profile}",
         "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir",
         f"{scratch}/calc", workbook], capture_output=True, text=True)
    try:
        with open(f"{scratch}/calc/{stem}-report.csv", encoding="utf-8", newline="") as calc:
            read = list(csv.reader(calc))
    except FileNotFoundError:
        fail(f"LibreOffice made no CSV of {workbook}:\n{convert.stdout}{convert.stderr}")
    width = len(rows[0])
    if read != [row + [""] * (width - len(row)) for row in rows]:
        for number, (cells, wanted_cells) in enumerate(zip(read, rows), start=1):
            if cells != wanted_cells:
                fail(f"{workbook} in LibreOffice, row {number}:\n  read     {cells}\n"
                     f"  expected {wanted_cells}")
        fail(f"{workbook} in LibreOffice has {len(read)} rows, expected {len(rows)}")

    sheet = openpyxl.load_workbook(workbook).active
    if sheet.freeze_panes != "A2":
        fail(f"{workbook}: panes frozen at {sheet.freeze_panes}, expected A2")
    last = f"{get_column_letter(width)}{len(rows)}"
    if sheet.auto_filter.ref != f"A1:{last}":
        fail(f"{workbook}: filter over {sheet.auto_filter.ref}, expected A1:{last}")
    if sheet.max_row != len(rows) or sheet.max_column != width:
        fail(f"{workbook}: {sheet.max_row} rows of {sheet.max_column}, expected {len(rows)} of "
             f"{width}")
    fills = {}
    for number, (cells, wanted_cells) in enumerate(zip(sheet.iter_rows(), rows), start=1):
        for cell, wanted_cell in zip(cells, wanted_cells):
            where = f"{workbook}:{cell.coordinate}"
            if (cell.value or "") != wanted_cell:
                fail(f"{where} reads {cell.value!r}, expected {wanted_cell!r}")
            if cell.value is not None and cell.data_type != "s":
                fail(f"{where} is stored as {cell.data_type}, not as text")
            if cell.font.b != (number == 1):
                fail(f"{where}: bold {cell.font.b}, as only the heading row is")
            verdict = rows[0][cell.column - 1].endswith(": έλεγχος") and number > 1
            colour = cell.fill.fgColor.rgb if cell.fill.fill_type == "solid" else None
            # The error box's message of a check that failed is filled as ΛΑΘΟΣ is.
            shade = "ΚΕΝΟ" if wanted_cell == "ΚΕΝΟ" else "ΛΑΘΟΣ"
            if verdict and wanted_cell not in ("ΣΩΣΤΟ", ""):
                if colour is None or fills.setdefault(shade, colour) != colour:
                    fail(f"{where}: {wanted_cell} filled with {colour}, "
                         f"expected {fills.get(shade)}")
            elif colour is not None:
                fail(f"{where}: {wanted_cell!r} is filled with {colour}")
    if len(set(fills.values())) != 2:
        fail(f"{workbook}: ΛΑΘΟΣ and ΚΕΝΟ are filled with {fills}, expected two colours")
    for column in range(1, width + 1):
        letter = get_column_letter(column)
        widest = max(len(row[column - 1]) if column <= len(row) else 0 for row in rows[1:])
        widest = max(widest, len(rows[0][column - 1]) + 3)
        shown = sheet.column_dimensions[letter].width
        if not min(widest, 60) <= shown <= 62:
            fail(f"{workbook}: column {letter} is {shown} wide, for texts of {widest}")
print("every workbook report read back intact")
