#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# elegxoi-check's report as a spreadsheet opens it. Two tables as a Greek spreadsheet saves them,
# "CSV UTF-8" (UTF-8 with a byte-order mark) and "CSV" (Windows-1253, with a first line "sep=;"),
# with ';', Greek headings, quotes and a line break inside a quoted field, are checked with
# --report, the second under a Greek locale so that its reasons are Greek; LibreOffice Calc,
# headless, converts each report to .xlsx, reading it in the table's encoding, and the cells are
# read back with openpyxl. Every cell must read as written: the original ones, and the Greek
# headings, verdicts, reasons and banks of the added ones.
# Usage: spreadsheet_test.py PROGRAM SCRATCH_DIR   (Debian's python3-openpyxl and
# libreoffice-calc-nogui, and localedef from locales)
import os
import pathlib
import shutil
import subprocess
import sys

import openpyxl

program, scratch = sys.argv[1:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

HEADINGS = ["Επώνυμο", "Όνομα", "Α.Φ.Μ.", "ΑΜΚΑ", "IBAN", "Διεύθυνση", "Μισθός"]
ROWS = [
    ["Παπαδόπουλος", "Γιώργος", "094019245", "01018012342", "GR16 0110 1250 0000 0001 2300 695",
     'Οδός "Ερμού" 5; Αθήνα', "1.234,56"],
    ["Νικολάου; Αντωνίου", "Μαρία", "94019245", "01018012343", "GR8002601230000000123456789",
     "Πάροδος Αιόλου 12\nδεύτερος όροφος", "987,00"],
    ["Οικονόμου", "Ελένη", "EL094019246", "32138012342", "GR1012300000000000000000001", "Πάτρα",
     ""],
]
# The columns that the report adds after Α.Φ.Μ., ΑΜΚΑ and IBAN, for each row, by language: the
# verdict, the text as --normalise judged it where it changed it, the reason, and the bank.
ADDED = {
    "en": [
        (["ΣΩΣΤΟ", "", ""], ["ΣΩΣΤΟ", "", ""],
         ["ΣΩΣΤΟ", "1601101250000000012300695", "", "NATIONAL BANK OF GREECE (ETHNGRAA)"]),
        (["ΣΩΣΤΟ", "094019245", ""],
         ["ΛΑΘΟΣ", "", "the check digit does not match (Luhn test)"],
         ["ΣΩΣΤΟ", "8002601230000000123456789", "", "EUROBANK (ERBKGRAA)"]),
        (["ΛΑΘΟΣ", "094019246", "the check digit does not match"],
         ["ΛΑΘΟΣ", "", "the first six digits are no date of birth (DDMMYY)"],
         ["ΣΩΣΤΟ", "1012300000000000000000001", "",
          "bank code 123 is not in the list of Greek banks"]),
    ],
    "el": [
        (["ΣΩΣΤΟ", "", ""], ["ΣΩΣΤΟ", "", ""],
         ["ΣΩΣΤΟ", "1601101250000000012300695", "", "NATIONAL BANK OF GREECE (ETHNGRAA)"]),
        (["ΣΩΣΤΟ", "094019245", ""],
         ["ΛΑΘΟΣ", "", "το ψηφίο ελέγχου δεν ταιριάζει (έλεγχος Luhn)"],
         ["ΣΩΣΤΟ", "8002601230000000123456789", "", "EUROBANK (ERBKGRAA)"]),
        (["ΛΑΘΟΣ", "094019246", "το ψηφίο ελέγχου δεν ταιριάζει"],
         ["ΛΑΘΟΣ", "", "τα πρώτα έξι ψηφία δεν είναι ημερομηνία γέννησης (ΗΗΜΜΕΕ)"],
         ["ΣΩΣΤΟ", "1012300000000000000000001", "",
          "ο κωδικός τράπεζας 123 δεν είναι στον κατάλογο των ελληνικών τραπεζών"]),
    ],
}
CHECKED = {"Α.Φ.Μ.": 0, "ΑΜΚΑ": 1, "IBAN": 2}
# Each table's language and the number of its character set in LibreOffice's filter options
# (rtl_TextEncoding): 76 for UTF-8, and 35 for Windows-1253, which a Greek Windows spreadsheet
# takes a table without a byte-order mark for.
TABLES = {"utf8": ("en", 76), "win1253": ("el", 35)}


def fail(message):
    sys.exit(f"FAIL: {message}")


if not shutil.which("soffice"):
    fail("no soffice; scripts/deps.sh test installs libreoffice-calc-nogui")


def quoted(cell):
    """A field as a spreadsheet writes it: quoted when it holds ';', '"' or a line break."""
    if any(c in cell for c in ';"\n'):
        return '"' + cell.replace('"', '""') + '"'
    return cell


def expected_rows(language):
    """The report's rows as its cells read, "" read as no value."""
    headings = []
    for heading in HEADINGS:
        headings.append(heading)
        if heading in CHECKED:
            headings += [heading + ": έλεγχος", heading + ": όπως ελέγχθηκε", heading + ": αιτία"]
            if heading == "IBAN":
                headings.append(heading + ": τράπεζα")
    rows = [headings]
    for row, added in zip(ROWS, ADDED[language]):
        cells = []
        for heading, cell in zip(HEADINGS, row):
            cells.append(cell)
            if heading in CHECKED:
                cells += added[CHECKED[heading]]
        rows.append(cells)
    return [[cell or None for cell in row] for row in rows]


lines = [";".join(quoted(cell) for cell in row) + "\r\n" for row in [HEADINGS] + ROWS]
with open(f"{scratch}/utf8.csv", "wb") as table:
    table.write(b"\xef\xbb\xbf" + "".join(lines).encode("utf-8"))
with open(f"{scratch}/win1253.csv", "wb") as table:
    table.write(("sep=;\r\n" + "".join(lines)).encode("cp1253"))

# The Greek locale, compiled into the test's own folder, so that neither root nor a locale set
# up on the machine is needed.
if subprocess.run(["localedef", "-i", "el_GR", "-f", "UTF-8", f"{scratch}/el_GR.UTF-8"]).returncode:
    fail("localedef could not make el_GR.UTF-8; is the locales package installed?")
environment = {k: v for k, v in os.environ.items() if k != "LANGUAGE" and not k.startswith("LC_")}
locales = {
    "en": dict(environment, LANG="C"),
    "el": dict(environment, LANG="el_GR.UTF-8", LOCPATH=scratch),
}
for name, (language, _) in TABLES.items():
    run = subprocess.run(
        [program, "--column", "ΑΦΜ=afm", "--column", "αμκα=amka", "--column", "IBAN=iban",
         "--normalise", "--report", f"{scratch}/{name}-report.csv", f"{scratch}/{name}.csv"],
        env=locales[language], capture_output=True, text=True)
    if run.returncode != 1:
        fail(f"elegxoi-check on {name}.csv: status {run.returncode}, expected 1\n{run.stderr}")

# Every column as text, so that Calc keeps "094019245" as written instead of making it a number.
columns = "/".join(f"{i}/2" for i in range(1, len(expected_rows("en")[0]) + 1))
# A profile of the test's own, so that no running LibreOffice or earlier run gets in the way.
profile = pathlib.Path(scratch, "profile").resolve().as_uri()
for name, (_, charset) in TABLES.items():
    convert = subprocess.run(
        ["soffice", "--headless", f"-env:UserInstallation={profile}",
         "--convert-to", "xlsx", f"--infilter=CSV:59,34,{charset},1,{columns}",
         "--outdir", f"{scratch}/xlsx", f"{scratch}/{name}-report.csv"],
        capture_output=True, text=True)
    if not os.path.exists(f"{scratch}/xlsx/{name}-report.xlsx"):
        fail(f"LibreOffice made no {name}-report.xlsx:\n{convert.stdout}{convert.stderr}")

for name, (language, _) in TABLES.items():
    shown = [list(row) for row in openpyxl.load_workbook(f"{scratch}/xlsx/{name}-report.xlsx")
             .active.values]
    # Calc shows the line "sep=;", which tells Excel the separator, as a row of its own.
    if name == "win1253" and shown and shown[0][0] == "sep=":
        shown.pop(0)
    expected = expected_rows(language)
    if len(shown) != len(expected):
        fail(f"{name}-report.xlsx has {len(shown)} rows, expected {len(expected)}:\n{shown}")
    for number, (cells, wanted) in enumerate(zip(shown, expected), start=1):
        if cells != wanted:
            fail(f"{name}-report.xlsx, row {number}:\n  shown    {cells}\n  expected {wanted}")
print("both reports read back intact")
