#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# elegxoi-check on workbooks. Those that LibreOffice made from payroll.fods (scripts/
# make-workbooks.sh), an .xlsx and an .ods, must give the same verdicts, reasons and counts, and
# the same report, as each sheet that LibreOffice saved as CSV, with the spreadsheet's own row
# numbers and the sheet's name. Workbooks written here cell by cell, as other programs write
# them (inline strings, phonetic runs, skipped rows and cells, prefixed names), must give the
# findings that their cells call for; and workbooks made to trip it must each be refused with a
# clear message that names the file, status 2, and no report.
# Usage: workbook_test.py PROGRAM WORKBOOKS_DIR SCRATCH_DIR [RUNNER...]
import csv
import os
import pty
import shutil
import struct
import subprocess
import sys
import zipfile

program, workbooks, scratch, *runner = sys.argv[1:]
# English, in UTF-8, which wine needs to pass Greek arguments on to the Windows command.
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}", file=sys.stderr)


def run(*arguments, given=None, env=None):
    """Runs the command, with the bytes `given` on standard input through a pipe if not None."""
    result = subprocess.run([*runner, program, *arguments], capture_output=True, input=given,
                            env={**os.environ, "LC_ALL": "C.UTF-8", **(env or {})})
    return result.returncode, result.stdout.decode(), result.stderr.decode()


def findings(out, name):
    """The findings of `out` for the table `name`, each as (row, the rest)."""
    found = []
    for line in out.splitlines():
        if not line.startswith(name + ":"):
            fail(f"{name}: a finding of another table: {line}")
            continue
        row, rest = line[len(name) + 1:].split(":", 1)
        found.append((int(row), rest))
    return found


def report_rows(path):
    with open(path, encoding="utf-8-sig", newline="") as report:
        # A row of empty fields is a blank row, however many it has.
        return [row if any(row) else [] for row in csv.reader(report, delimiter=";")]


# Workbooks made by LibreOffice, each sheet against its CSV. The rows of the first sheet as it
# numbers them: its address cell on row 2 spans two lines of the CSV.
SHEET_ROWS = {1: [2, 3, 4, 7, 8, 9, 10], 2: [2, 3]}
# A CSV keeps no mark of a number cell, which a workbook does, and whose leading zeros are then
# known to be lost, all of them: the findings of the first sheet's rows of numbers where AFMs
# and AMKAs were typed are the workbook's own. Row 7's AMKA is the number 1, as LibreOffice
# writes TRUE into an Excel workbook.
NUMBER = "the workbook holds it as a number, and a number keeps no leading zeros: it has "
NUMBER_ROWS = {
    (): {3: ["Α.Φ.Μ.: ΛΑΘΟΣ: " + NUMBER + "8 digits instead of 9; with its zeros, 094019245 is "
             "well formed",
             "ΑΜΚΑ: ΛΑΘΟΣ: " + NUMBER + "10 digits instead of 11; with its zeros, 01018012343 "
             "is not well formed either",
             "IBAN: ΛΑΘΟΣ: a spreadsheet turned it into a number in scientific notation: its "
             "digits are lost"],
         7: ["Α.Φ.Μ.: ΣΩΣΤΟ", "ΑΜΚΑ: '' is not a valid integer value.",
             "IBAN: ΛΑΘΟΣ: has 4 characters instead of 25"]},
    ("--normalise",): {7: ["Α.Φ.Μ.: ΣΩΣΤΟ",
                           "ΑΜΚΑ: ΛΑΘΟΣ: the first six digits are no date of birth (DDMMYY); "
                           "judged as 00000000001, its leading zeros put back",
                           "IBAN: ΛΑΘΟΣ: has 4 characters instead of 25"]},
}
NUMBER_SUMMARY = {(1, "--normalise"): "21 cells: 12 ΣΩΣΤΟ, 6 ΛΑΘΟΣ, 3 ΚΕΝΟ, 0 errors; 2 blank "
                                      "rows skipped"}
for sheet, rows in SHEET_ROWS.items():
    for options in ([], ["--normalise"]):
        csv_table = os.path.join(workbooks, f"payroll-{sheet}.csv")
        csv_report = os.path.join(scratch, f"csv-{sheet}-report.csv")
        status, out, err = run("--why", "--all", *options, "--report", csv_report, csv_table)
        expected = findings(out, csv_table)
        for book in ("payroll.xlsx", "payroll.ods"):
            what = f"{book} --sheet {sheet} {' '.join(options)}"
            path = os.path.join(workbooks, book)
            report = os.path.join(scratch, f"{book}-{sheet}-report.csv")
            got_status, got_out, got_err = run("--why", "--all", *options, "--sheet", str(sheet),
                                               "--report", report, path)
            name = f"{path}:Φύλλο{sheet}"
            got = findings(got_out, name)
            numbers = NUMBER_ROWS.get(tuple(options), {}) if sheet == 1 else {}
            got_rests = [rest for row, rest in got if row not in numbers]
            # The rows of the CSV that are the sheet's rows of number cells, as the CSV numbers
            # its lines: the address on row 2 spans two.
            csv_rests = [rest for line, rest in expected if line - 1 not in numbers]
            if got_status != status or got_rests != csv_rests:
                fail(f"{what}: status {got_status}, findings\n{got_out}\nexpected status "
                     f"{status}, findings\n{out}")
            for row, wanted_rests in numbers.items():
                if [rest for at, rest in got if at == row] != wanted_rests:
                    fail(f"{what}: row {row}'s findings are\n{got_out}\nexpected {wanted_rests}")
            if sorted(set(row for row, _ in got)) != rows:
                fail(f"{what}: the findings' rows are {[row for row, _ in got]}, not of {rows}")
            if got_err.splitlines()[-1] != NUMBER_SUMMARY.get((sheet, *options),
                                                              err.splitlines()[-1]):
                fail(f"{what}: summary {got_err!r}, expected {err!r}")
            wanted = report_rows(csv_report)
            if book == "payroll.xlsx":
                # Excel's General shows an exponent in two digits, LibreOffice's CSV in three.
                wanted = [[cell.replace("E+024", "E+24") for cell in row] for row in wanted]
            # Its rows from the heading's, row 1, on; those of number cells as their findings.
            got_report = [row for at, row in enumerate(report_rows(report), 1) if at not in numbers]
            wanted = [row for at, row in enumerate(wanted, 1) if at not in numbers]
            if got_report != wanted:
                fail(f"{what}: the report is\n{report_rows(report)}\nexpected\n{wanted}")
            with open(report, "rb") as written:
                if not written.read().startswith(b"\xef\xbb\xbf"):
                    fail(f"{what}: the report has no byte-order mark")

# The sheet named, and one missing.
status, out, _ = run("--sheet", "Φύλλο2", os.path.join(workbooks, "payroll.xlsx"))
if status != 1 or "Φύλλο2:3:AFM: ΛΑΘΟΣ" not in out:
    fail(f"--sheet Φύλλο2: status {status}, findings {out}")
for book in ("payroll.xlsx", "payroll.ods"):
    path = os.path.join(workbooks, book)
    status, out, err = run("--sheet", "Μισθοί", path)
    if status != 2 or f"{path}: the workbook has no sheet 'Μισθοί'; its sheets are: " \
                      "1 'Φύλλο1', 2 'Φύλλο2'" not in err:
        fail(f"{book} --sheet Μισθοί: status {status}, {err}")

# A text table has no sheets: --sheet says so, and the table is checked all the same.
text_table = os.path.join(scratch, "text.csv")
with open(text_table, "w", encoding="utf-8") as table:
    table.write("ΑΦΜ\n123456783\n")
status, out, err = run("--sheet", "Φύλλο2", text_table)
if status != 0 or f"elegxoi-check: {text_table}: --sheet names a workbook's sheet: this is a " \
        "text table, checked whole" not in err.splitlines():
    fail(f"--sheet on a text table: status {status}, {err}")

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def xlsx(path, sheet, strings=None, styles=None, sheet_names=("Sheet1",), compress=True,
         parts=None):
    """Writes a workbook of the sheet XML `sheet` (and more sheets' names, each the same)."""
    method = zipfile.ZIP_DEFLATED if compress else zipfile.ZIP_STORED
    with zipfile.ZipFile(path, "w", method) as book:
        book.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types/>')
        book.writestr("_rels/.rels",
                      f'<Relationships xmlns="{RELS}"><Relationship Id="rId1" '
                      f'Type="{OFFICE}/officeDocument" Target="xl/workbook.xml"/>'
                      "</Relationships>")
        sheets = "".join(f'<sheet name="{name}" sheetId="{i}" r:id="rId{i}"/>'
                         for i, name in enumerate(sheet_names, start=1))
        book.writestr("xl/workbook.xml",
                      f'<workbook xmlns="{MAIN}" xmlns:r="{OFFICE}"><sheets>{sheets}</sheets>'
                      "</workbook>")
        rels = "".join(f'<Relationship Id="rId{i}" Type="{OFFICE}/worksheet" '
                       f'Target="worksheets/sheet1.xml"/>' for i in range(1, len(sheet_names) + 1))
        if strings is not None:
            rels += f'<Relationship Id="s" Type="{OFFICE}/sharedStrings" Target="sharedStrings.xml"/>'
            book.writestr("xl/sharedStrings.xml", f'<sst xmlns="{MAIN}">{strings}</sst>')
        if styles is not None:
            rels += f'<Relationship Id="st" Type="{OFFICE}/styles" Target="/xl/styles.xml"/>'
            book.writestr("xl/styles.xml", f'<styleSheet xmlns="{MAIN}">{styles}</styleSheet>')
        book.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{RELS}">{rels}'
                                                     "</Relationships>")
        for name, text in (parts or {}).items():
            book.writestr(name, text)
        if sheet is not None:
            book.writestr("xl/worksheets/sheet1.xml", sheet)


def worksheet(rows, prefix=""):
    p = f"{prefix}:" if prefix else ""
    xmlns = f'xmlns:{prefix}="{MAIN}"' if prefix else f'xmlns="{MAIN}"'
    return f"<{p}worksheet {xmlns}><{p}sheetData>{rows}</{p}sheetData></{p}worksheet>"


def inline(reference, text):
    return f'<c r="{reference}" t="inlineStr"><is><t>{text}</t></is></c>'


# Written as other programs write them. The heading on row 3, after an empty row and a row of
# empty formatted cells; inline strings; shared and inline strings of rich text runs, with a
# phonetic run each;
# a number in a format of zeros, and one of text ("@"); a row and a cell skipped; cells without
# a reference after one with.
STYLES = ('<numFmts><numFmt numFmtId="170" formatCode="000000000"/></numFmts>'
          '<cellXfs><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="49"/></cellXfs>')
STRINGS = ("<si><t>ΑΦΜ</t></si>"
           "<si><r><rPr><b/></rPr><t>0940</t></r><r><t>19245</t></r><rPh><t>ゼロ</t></rPh></si>")
ROWS = ('<row r="2"><c r="A2" s="1"/><c r="B2" s="1"/></row>'
        f'<row r="3"><c r="A3" t="s"><v>0</v></c>{inline("B3", "Όνομα")}</row>'
        f'<row r="4"><c r="A4" t="s"><v>1</v></c>{inline("B4", "Α")}</row>'
        f'<row r="5"><c r="A5" s="1"><v>94019245</v></c>{inline("B5", "Β")}</row>'
        f'<row r="7"><c r="A7" s="2"><v>94019245</v></c><c t="inlineStr"><is><t>Γ</t></is></c>'
        "</row>"
        '<row r="8"><c r="B8" t="inlineStr"><is><t>Δ</t></is></c></row>'
        '<row><c t="inlineStr"><is><r><t>12345</t></r><r><t>6783</t></r><rPh><t>1</t></rPh>'
        "</is></c></row>")
EXPECTED = [(4, "ΑΦΜ: ΣΩΣΤΟ"), (5, "ΑΦΜ: ΣΩΣΤΟ"),
            (7, "ΑΦΜ: ΛΑΘΟΣ: " + NUMBER + "8 digits instead of 9; with its zeros, 094019245 is "
                "well formed"),
            (8, "ΑΦΜ: ΚΕΝΟ"), (9, "ΑΦΜ: ΣΩΣΤΟ")]
for prefix in ("", "x"):
    path = os.path.join(scratch, f"written{prefix}.xlsx")
    xlsx(path, worksheet(ROWS.replace("<", f"<{prefix}:").replace(f"<{prefix}:/", f"</{prefix}:")
                         if prefix else ROWS, prefix), STRINGS, STYLES)
    status, out, err = run("--why", "--all", path)
    if status != 1 or findings(out, path) != EXPECTED:
        fail(f"written{prefix}.xlsx: status {status}, findings\n{out}{err}\nexpected {EXPECTED}")
    report = os.path.join(scratch, f"written{prefix}-report.csv")
    run("--report", report, path)
    if report_rows(report)[1] != ["094019245", "ΣΩΣΤΟ", "", "Α"]:
        fail(f"written{prefix}.xlsx: the report's first row is {report_rows(report)[1]}")

# On a terminal, the control characters of a sheet's name that a message lists are shown, not
# acted on: U+009B is a CSI. Not under wine, which gives the command no terminal.
if not runner:
    named = os.path.join(scratch, "named.xlsx")
    xlsx(named, worksheet(f'<row r="1">{inline("A1", "ΑΦΜ")}</row>'),
         sheet_names=("S\u009b31mX", "Δεύτερο"))
    terminal, other = pty.openpty()
    subprocess.run([program, "--sheet", "Z", named], stdout=subprocess.DEVNULL, stderr=other,
                   env={**os.environ, "LC_ALL": "C.UTF-8"})
    os.close(other)
    shown = os.read(terminal, 4096).decode()
    os.close(terminal)
    if "its sheets are: 1 'S\\xc2\\x9b31mX', 2 'Δεύτερο'" not in shown:
        fail(f"a sheet's name with a control character on a terminal: {shown!r}")

# A number cell keeps no leading zero: --normalise puts all of them back, and the reason says
# so; the same digits typed as text lost too many zeros to be padded. A number of more digits
# than the 15 that a number keeps has lost the others.
NUMBERS = (f'<row r="1">{inline("A1", "ΑΦΜ")}{inline("B1", "ΑΜΚΑ")}{inline("C1", "IBAN")}</row>'
           '<row r="2"><c r="A2"><v>19245</v></c><c r="B2"><v>1018012342</v></c>'
           '<c r="C2" s="1"><v>1.6011012500000001E+24</v></c></row>'
           f'<row r="3">{inline("A3", "19245")}<c r="B3"><v>1</v></c>'
           f'{inline("C3", "1601101250000000012300695")}</row>'
           '<row r="4"><c r="A4"><v>9401924.5</v></c><c r="B4"><v>0.3</v></c></row>'
           # Shown with their thousands apart, "#,##0".
           '<row r="5"><c r="A5" s="2"><v>94019245</v></c></row>'
           '<row r="6"><c r="A6" s="2"><v>123456783</v></c></row>')
NUMBER_CASES = {
    (): [(2, "ΑΦΜ: ΛΑΘΟΣ: " + NUMBER + "5 digits instead of 9; with its zeros, 000019245 is well "
             "formed"),
         (2, "ΑΜΚΑ: ΛΑΘΟΣ: " + NUMBER + "10 digits instead of 11; with its zeros, 01018012342 "
             "is well formed"),
         (2, "IBAN: ΛΑΘΟΣ: the workbook holds it as a number, and a number keeps only 15 "
             "digits: the digits after them are lost"),
         (3, "ΑΦΜ: ΛΑΘΟΣ: has 5 characters instead of 9"),
         (3, "ΑΜΚΑ: '' is not a valid integer value."),
         (3, "IBAN: ΣΩΣΤΟ"),
         # A number with a fraction is no digits alone: no zero is said to be lost.
         (4, "ΑΦΜ: ΛΑΘΟΣ: has blanks, hyphens or dots inside; --normalise takes them away"),
         (4, "ΑΜΚΑ: '0.' is not a valid integer value."),
         (4, "IBAN: ΚΕΝΟ"),
         (5, "ΑΦΜ: ΛΑΘΟΣ: " + NUMBER + "8 digits instead of 9; with its zeros, 094019245 is well "
             "formed"),
         (5, "ΑΜΚΑ: ΚΕΝΟ"), (5, "IBAN: ΚΕΝΟ"),
         (6, "ΑΦΜ: ΛΑΘΟΣ: the workbook shows the number with its thousands apart; --normalise "
             "takes the commas away"),
         (6, "ΑΜΚΑ: ΚΕΝΟ"), (6, "IBAN: ΚΕΝΟ")],
    ("--normalise",): [
        (2, "ΑΦΜ: ΣΩΣΤΟ: judged as 000019245, its leading zeros put back"),
        (2, "ΑΜΚΑ: ΣΩΣΤΟ: judged as 01018012342, its leading zero put back"),
        (2, "IBAN: ΛΑΘΟΣ: the workbook holds it as a number, and a number keeps only 15 "
            "digits: the digits after them are lost"),
        (3, "ΑΦΜ: ΛΑΘΟΣ: has 5 characters instead of 9"),
        (3, "ΑΜΚΑ: ΛΑΘΟΣ: the first six digits are no date of birth (DDMMYY); judged as "
            "00000000001, its leading zeros put back"),
        (3, "IBAN: ΣΩΣΤΟ"),
        (4, "ΑΦΜ: ΛΑΘΟΣ: has 8 characters instead of 9"),
        (4, "ΑΜΚΑ: '' is not a valid integer value."),
        (4, "IBAN: ΚΕΝΟ"),
        (5, "ΑΦΜ: ΣΩΣΤΟ: judged as 094019245, its leading zero put back"),
        (5, "ΑΜΚΑ: ΚΕΝΟ"), (5, "IBAN: ΚΕΝΟ"),
        (6, "ΑΦΜ: ΣΩΣΤΟ"), (6, "ΑΜΚΑ: ΚΕΝΟ"), (6, "IBAN: ΚΕΝΟ")],
}
numbers = os.path.join(scratch, "numbers.xlsx")
xlsx(numbers, worksheet(NUMBERS),
     styles='<cellXfs><xf numFmtId="0"/><xf numFmtId="1"/><xf numFmtId="3"/></cellXfs>')
for options, wanted in NUMBER_CASES.items():
    status, out, err = run("--why", "--all", *options, numbers)
    # The IBAN's bank is no part of what is tested here.
    got = [(row, rest.split(": NATIONAL")[0]) for row, rest in findings(out, numbers)]
    if status != 1 or got != wanted:
        fail(f"numbers.xlsx {options}: status {status}, findings\n{out}{err}\nexpected {wanted}")
report = os.path.join(scratch, "numbers-report.csv")
run("--normalise", "--report", report, numbers)
if report_rows(report)[1][:3] != ["19245", "ΣΩΣΤΟ", "000019245"]:
    fail(f"numbers.xlsx: the report's first row is {report_rows(report)[1]}")

# Made to trip it: each is refused, status 2, with the message that names the file, and no
# report.
HEADING = f'<row r="1">{inline("A1", "ΑΦΜ")}</row>'
GOOD_SHEET = worksheet(HEADING + f'<row r="2">{inline("A2", "094019245")}</row>')


def patched(source, target, change):
    with open(source, "rb") as book:
        data = bytearray(book.read())
    change(data)
    with open(target, "wb") as book:
        book.write(data)


def central_entry(data, name):
    """The offset of the central directory's entry of `name`."""
    at = data.find(b"PK\x01\x02")
    while at >= 0:
        length = struct.unpack_from("<H", data, at + 28)[0]
        if data[at + 46:at + 46 + length] == name.encode():
            return at
        at = data.find(b"PK\x01\x02", at + 4)
    raise KeyError(name)


def local_entry(data, name):
    return struct.unpack_from("<I", data, central_entry(data, name) + 42)[0]


hostile = {}
good = os.path.join(scratch, "good.xlsx")
xlsx(good, GOOD_SHEET)
SHEET_PART = "xl/worksheets/sheet1.xml"

path = os.path.join(scratch, "bomb.xlsx")
xlsx(path, worksheet(HEADING + " " * (64 << 20)))
hostile[path] = f"the part {SHEET_PART} would unpack to far more than a workbook holds (a zip bomb)"

# Its entry claims 10 bytes, and it unpacks to more: minizip stops there, and its CRC fails.
path = os.path.join(scratch, "lying.xlsx")
patched(good, path, lambda data: (
    struct.pack_into("<I", data, central_entry(data, SHEET_PART) + 24, 10),
    struct.pack_into("<I", data, local_entry(data, SHEET_PART) + 22, 10)))
hostile[path] = f"the part {SHEET_PART} cannot be unpacked: the workbook is damaged or cut short"

path = os.path.join(scratch, "cut.xlsx")
patched(good, path, lambda data: data.__delitem__(slice(len(data) // 2, None)))
hostile[path] = "the workbook is damaged or cut short: its zip archive cannot be read"

# Its sheet's packed bytes changed: inflating them fails, or their CRC does not match.
path = os.path.join(scratch, "damaged.xlsx")
def damage(data):
    start = local_entry(data, SHEET_PART)
    header = 30 + sum(struct.unpack_from("<HH", data, start + 26))
    for at in range(start + header + 2, start + header + 12):
        data[at] ^= 0x55
patched(good, path, damage)
hostile[path] = f"the part {SHEET_PART} cannot be unpacked: the workbook is damaged or cut short"

path = os.path.join(scratch, "missing.xlsx")
xlsx(path, None)
hostile[path] = f"the workbook has no part {SHEET_PART}"

path = os.path.join(scratch, "password.xlsx")
patched(good, path, lambda data: (
    struct.pack_into("<H", data, central_entry(data, SHEET_PART) + 8, 1),
    struct.pack_into("<H", data, local_entry(data, SHEET_PART) + 6, 1)))
hostile[path] = "the workbook is protected by a password: save it without one, or as CSV"

# Office's encrypted workbook: a compound file whose directory names an EncryptedPackage.
path = os.path.join(scratch, "encrypted.xlsx")
header = bytearray(512)
header[0:8] = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
struct.pack_into("<H", header, 0x1E, 9)
struct.pack_into("<I", header, 0x30, 0)
directory = bytearray(512)
for index, name in enumerate(("Root Entry", "EncryptionInfo", "EncryptedPackage")):
    encoded = name.encode("utf-16-le")
    directory[index * 128:index * 128 + len(encoded)] = encoded
with open(path, "wb") as book:
    book.write(header + directory)
hostile[path] = "the workbook is protected by a password: save it without one, or as CSV"

# LibreOffice's spreadsheet with a password: its manifest gives the encryption of each part,
# whose bytes are then no XML.
path = os.path.join(scratch, "password.ods")
MANIFEST = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"
with zipfile.ZipFile(path, "w") as book:
    book.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet",
                  zipfile.ZIP_STORED)
    book.writestr("content.xml", bytes(range(256)))
    book.writestr("META-INF/manifest.xml",
                  f'<manifest:manifest xmlns:manifest="{MANIFEST}">'
                  '<manifest:file-entry manifest:full-path="content.xml" '
                  'manifest:media-type="text/xml"><manifest:encryption-data '
                  'manifest:checksum-type="SHA1/1K"><manifest:algorithm '
                  'manifest:algorithm-name="Blowfish CFB"/></manifest:encryption-data>'
                  "</manifest:file-entry></manifest:manifest>")
hostile[path] = "the workbook is protected by a password: save it without one, or as CSV"



def office_package(path, target, data):
    """Writes an Office package whose document is the part `target`, holding `data`."""
    with zipfile.ZipFile(path, "w") as book:
        book.writestr("[Content_Types].xml", "<Types/>")
        book.writestr("_rels/.rels", f'<Relationships xmlns="{RELS}"><Relationship Id="rId1" '
                                     f'Type="{OFFICE}/officeDocument" Target="{target}"/>'
                                     "</Relationships>")
        book.writestr(target, data)


# Excel's binary workbook, whose parts are records.
path = os.path.join(scratch, "binary.xlsb")
office_package(path, "xl/workbook.bin", b"\x83\x01\x00")
hostile[path] = "the table is an Excel binary workbook (.xlsb): save it as .xlsx or as CSV"

path = os.path.join(scratch, "doctype.xlsx")
xlsx(path, '<!DOCTYPE worksheet [<!ENTITY a "094019245">]>' +
     worksheet(HEADING + f'<row r="2">{inline("A2", "&a;")}</row>'))
hostile[path] = f"{SHEET_PART}: it declares a DOCTYPE, which no workbook does: its entities are not read"

path = os.path.join(scratch, "entity.xlsx")
xlsx(path, worksheet(HEADING + f'<row r="2">{inline("A2", "&a;")}</row>'))
hostile[path] = f"{SHEET_PART}: its XML is not well formed, at line 1: undefined entity"

path = os.path.join(scratch, "strings.xlsx")
xlsx(path, worksheet(HEADING + '<row r="2"><c r="A2" t="s"><v>1</v></c></row>'),
     "<si><t>ΑΦΜ</t></si>")
hostile[path] = (f"{SHEET_PART}, row 2: the cell A2 names shared string 1, past the workbook's "
                 "table of them")

# Named by the cell's place where the cell gives no reference.
path = os.path.join(scratch, "unreferenced.xlsx")
xlsx(path, worksheet(HEADING + '<row r="2"><c/><c t="s"><v>7</v></c></row>'), "<si><t>ΑΦΜ</t></si>")
hostile[path] = (f"{SHEET_PART}, row 2: the cell B2 names shared string 7, past the workbook's "
                 "table of them")

path = os.path.join(scratch, "cells.xlsx")
xlsx(path, worksheet(HEADING + f'<row r="2">{inline("B2", "x")}{inline("A2", "0")}</row>'))
hostile[path] = (f"{SHEET_PART}, row 2: the cell A2 is out of order: the row's cells come in "
                 "their columns' order")

path = os.path.join(scratch, "range.xlsx")
xlsx(path, worksheet(HEADING + f'<row r="2">{inline("XFE2", "x")}</row>'))
hostile[path] = (f"{SHEET_PART}, row 2: the cell reference XFE2 is outside a sheet's 16384 "
                 "columns and 1048576 rows")

path = os.path.join(scratch, "rows.xlsx")
xlsx(path, worksheet(f'<row r="3">{inline("A3", "ΑΦΜ")}</row><row r="2"/>'))
hostile[path] = f"{SHEET_PART}, row 2: it comes after row 3: the sheet's rows are out of order"

# A dimension of a million rows and columns, and a hundred thousand rows of formatted empty
# cells, but no text.
path = os.path.join(scratch, "dimension.xlsx")
empty = "".join(f'<row r="{row}"><c r="A{row}" s="1"/><c r="XFD{row}" s="1"/></row>'
                for row in range(1, 100001))
xlsx(path, f'<worksheet xmlns="{MAIN}"><dimension ref="A1:XFD1048576"/><sheetData>{empty}'
           "</sheetData></worksheet>")
hostile[path] = "the sheet holds no cell with text: it has no heading row"

path = os.path.join(scratch, "document.docx")
office_package(path, "word/document.xml", "<document/>")
hostile[path] = "the zip archive is an Office document, not a workbook: save the table as CSV"

path = os.path.join(scratch, "archive.zip")
with zipfile.ZipFile(path, "w") as book:
    book.writestr("notes.txt", "ΑΦΜ\n094019245\n")
hostile[path] = "the table is a zip archive, not a workbook or a text table: save it as CSV"

for path, message in hostile.items():
    report = os.path.join(scratch, "hostile-report.csv")
    if os.path.exists(report):
        os.remove(report)
    status, out, err = run("--report", report, path)
    if status != 2 or f"elegxoi-check: {path}: {message}\n" not in err or out:
        fail(f"{os.path.basename(path)}: status {status}, output {out!r}, errors\n{err}\n"
             f"expected status 2 and: {path}: {message}")
    if os.path.exists(report) or f"{report}: no report written" not in err:
        fail(f"{os.path.basename(path)}: a report was written, or not said to be none: {err}")

# A workbook is read from standard input when that is its file.
with open(good, "rb") as book:
    result = subprocess.run([*runner, program, "-"], stdin=book, capture_output=True,
                            env={**os.environ, "LC_ALL": "C.UTF-8"})
if result.returncode != 0 or "-: checks the columns 1 'ΑΦΜ'" not in result.stderr.decode():
    fail(f"a workbook as standard input: status {result.returncode}, {result.stderr.decode()}")
# A workbook through a pipe is read as from its file, and the file that kept it goes with the
# command.
kept = os.path.join(scratch, "kept")
os.makedirs(kept)
for book in ("payroll.xlsx", "payroll.ods"):
    path = os.path.join(workbooks, book)
    with open(path, "rb") as data:
        piped = run("--why", "--all", "--sheet", "1", "-", given=data.read(), env={"TMPDIR": kept})
    named = run("--why", "--all", "--sheet", "1", path)
    if piped != (named[0], named[1].replace(path, "-"), named[2].replace(path, "-")):
        fail(f"{book} through a pipe: {piped}, expected as {named}")
    if not runner and os.listdir(kept):
        fail(f"{book} through a pipe: left {os.listdir(kept)}")


def peak_memory(path):
    """The command's peak resident memory in KiB, reading `path`: started from a small Python,
    as a child's peak counts the memory of the process that it was forked from."""
    measure = ("import os, subprocess, sys\n"
               "child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL,"
               " stderr=subprocess.DEVNULL)\n"
               "print(os.wait4(child.pid, 0)[2].ru_maxrss)")
    return int(subprocess.run([sys.executable, "-c", measure, program, path],
                              capture_output=True, check=True).stdout)


# The sheet's memory is flat: a workbook of 200 thousand rows of inline strings, some 60 MB of
# table, takes at most 16 MiB more than one of a thousand rows. Not under wine, whose memory is
# not the command's.
if not runner:
    NOTE = "Οδός Ερμού 5, Αθήνα, δεύτερος όροφος, " * 5
    sizes = {}
    for count in (1000, 200000):
        path = os.path.join(scratch, f"rows-{count}.xlsx")
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as book:
            xlsx_parts = os.path.join(scratch, "parts.xlsx")
            xlsx(xlsx_parts, None)
            with zipfile.ZipFile(xlsx_parts) as parts:
                for name in parts.namelist():
                    book.writestr(name, parts.read(name))
            with book.open(SHEET_PART, "w", force_zip64=True) as sheet:
                sheet.write(f'<worksheet xmlns="{MAIN}"><sheetData>{HEADING}'.encode())
                for start in range(2, count + 2, 1000):
                    sheet.write("".join(
                        f'<row r="{row}">{inline(f"A{row}", f"{row:09d}")}'
                        f'{inline(f"B{row}", NOTE)}</row>'
                        for row in range(start, min(start + 1000, count + 2))).encode())
                sheet.write(b"</sheetData></worksheet>")
        sizes[count] = peak_memory(path)
    if sizes[200000] > sizes[1000] + 16384:
        fail(f"the peak memory grows with the sheet: {sizes[1000]} KiB for a thousand rows, "
             f"{sizes[200000]} KiB for 200 thousand")

if failures:
    sys.exit(f"{len(failures)} failures")
print("all workbooks read as expected")
