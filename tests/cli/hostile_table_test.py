#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# elegxoi-check on tables made to trip it: quotes in checked cells and headings, a CR alone at the
# end of a table and at the ends of reads, no-break spaces and hyphens, cells of over 1 KiB whose
# reason names a position, and headings written with a no-break space or with combining accents.
# Each table is checked with --why and --report, and again with --normalise where that changes
# the verdicts. The findings and the summary's counts must be exact; the report, without the
# columns that it adds, must be the table byte for byte; and the added columns must hold the
# verdict, reason and bank that the manual page promises for each cell, as the report's bytes
# give them and as Python's csv module reads the report.
# Usage: hostile_table_test.py PROGRAM SCRATCH_DIR
import csv
import difflib
import io
import os
import shutil
import subprocess
import sys

program, scratch = sys.argv[1:]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)

# The size of the command's reads: the first is made whole, from a pipe too.
BLOCK = 256 << 10
NBSP = "\u00a0"


def fail(message):
    sys.exit(f"FAIL: {message}")


# A cell's outcome: the report's verdict field (ΣΩΣΤΟ, ΛΑΘΟΣ or the error box's message), its
# reason, and for an IBAN its bank.
def ok(bank=""):
    return ("ΣΩΣΤΟ", "", bank)


def wrong(reason):
    return ("ΛΑΘΟΣ", reason, "")


def error(message, reason):
    return (message, reason, "")


MISSING = None  # a short row's missing cell: reported, counted among the errors, not judged
NBG = "NATIONAL BANK OF GREECE (ETHNGRAA)"
CHECK_DIGIT = "the check digit does not match"
SEPARATORS = "has blanks, hyphens or dots inside; --normalise takes them away"
GR = "begins with GR, which is not typed; --normalise takes it away"
EL = "begins with EL, as a VAT number does; --normalise takes it away"


def not_digit(character, position):
    return wrong(f"the character '{character}' at position {position} is not a digit")


def length(count, expected):
    return wrong(f"has {count} characters instead of {expected}")


def by_mode(plain, normalised, judged=""):
    """An outcome that --normalise changes, judging the text `judged` in place of the cell's."""
    return {"plain": plain, "normalise": normalised + (judged,)}


class Table:
    """A table as its bytes hold it: each row's fields as written, quotes included, and its line
    end; for each checked column, by its number from 0, the --column that finds it, its kind, and
    each data row's outcome."""

    def __init__(self, name, encoding, preamble, headings, columns, rows, end="\n"):
        self.name = name
        self.encoding = encoding
        self.preamble = preamble  # a byte-order mark or a sep= line, before the heading row
        self.rows = [(headings, end)] + [(fields, row_end) for fields, row_end, _ in rows]
        self.columns = columns  # {number: (argument, kind)}
        self.outcomes = [outcomes for _, _, outcomes in rows]

    def bytes(self):
        return self.preamble.encode(self.encoding) + b"".join(
            (";".join(fields) + row_end).encode(self.encoding) for fields, row_end in self.rows)


AFM1, AMKA, IBAN, AFM2 = 1, 2, 3, 4
TABLES = [
    Table(
        "utf8", "utf-8", "",
        ["Α/Α", '"Α.Φ.Μ. ""υπόχρεου"""', f"Α.Μ.Κ.Α.{NBSP}ασφαλισμένου", "IBAN δικαιου\u0301χου",
         "ΑΦΜ προι\u0308σταμε\u0301νου", "Σημείωση"],
        {AFM1: ('ΑΦΜ "ΥΠΌΧΡΕΟΥ"=afm', "afm"), AMKA: ("ΑΜΚΑ Ασφαλισμένου=amka", "amka"),
         IBAN: ("iban ΔΙΚΑΙΟΎΧΟΥ=iban", "iban"), AFM2: ("Α.Φ.Μ. Προϊσταμένου=afm", "afm")},
        [
            # A quote inside an unquoted cell, as spreadsheets read it, and named by --why.
            (["1", '12"456783', "01018012342", "1601101250000000012300695", "123456783", "απλή"],
             "\r\n",
             {AFM1: not_digit('"', 3), AMKA: ok(), IBAN: ok(NBG), AFM2: ok()}),
            # The same quote in a quoted cell; no-break spaces and hyphens, which --normalise
            # takes away with the GR and the EL.
            (["2", '"12""456783"', f"010180{NBSP}12342",
              f"GR16-0110-1250{NBSP}0000{NBSP}0001-2300-695", f"EL{NBSP}123-456-783",
              '"με ""εισαγωγικά""; και ;"'],
             "\n",
             {AFM1: not_digit('"', 3), AMKA: by_mode(wrong(SEPARATORS), ok(), "01018012342"),
              IBAN: by_mode(wrong(GR), ok(NBG), "1601101250000000012300695"),
              AFM2: by_mode(wrong(EL), ok(), "123456783")}),
            # Cells of over 1 KiB: the position and the length counted in the whole cell, its
            # blanks before included, and a Greek Ο (omicron) one character, as the window
            # takes it. --normalise takes away the spaces but not the tabs.
            (["3", "\t" * 1101 + " " * 50 + "12345Ο783" + " \t" * 10, "A1018012342",
              "\t" * 1200 + "1" * 26, "  1234567890" + " " * 2000, '"γραμμή\r\nδεύτερη"'],
             "\n",
             {AFM1: by_mode(not_digit("Ο", 1157), not_digit("Ο", 1107)),
              AMKA: error("'A1' is not a valid integer value.",
                          "the character 'A' at position 1 is not a digit"),
              IBAN: length(26, 25), AFM2: length(10, 9)}),
            # A short row.
            (["4", "123456783"], "\n",
             {AFM1: ok(), AMKA: MISSING, IBAN: MISSING, AFM2: MISSING}),
            # The last row, without its line end: a CR alone at the end of the table belongs to
            # its last field.
            (["5", "094019245", "0101-801-2342", "GR16 0110 1250 0000 0001 2300 695",
              "123 456 783", "τέλος\r"],
             "",
             {AFM1: ok(), AMKA: by_mode(wrong(SEPARATORS), ok(), "01018012342"),
              IBAN: by_mode(wrong(GR), ok(NBG), "1601101250000000012300695"),
              AFM2: by_mode(wrong(SEPARATORS), ok(), "123456783")}),
        ],
        end="\r\n"),
    # As a spreadsheet on a Greek Windows saves it: Windows-1253 after a line sep=;, where the
    # no-break space is the byte A0.
    Table(
        "win1253", "cp1253", "sep=;\r\n",
        ["Επώνυμο", f"Α.Φ.Μ.{NBSP}Εργοδότη", '"IBAN ""μισθοδοσίας"""', "Σχόλιο"],
        {1: ("ΑΦΜ εργοδότη=afm", "afm"), 2: ('IBAN "ΜΙΣΘΟΔΟΣΙΑΣ"=iban', "iban")},
        [
            (["Παπαδόπουλος", f"094{NBSP}019{NBSP}245",
              f"GR16{NBSP}0110{NBSP}1250{NBSP}0000{NBSP}0001{NBSP}2300{NBSP}695", "α"],
             "\r\n",
             {1: by_mode(wrong(SEPARATORS), ok(), "094019245"),
              2: by_mode(wrong(GR), ok(NBG), "1601101250000000012300695")}),
            (["Νικολάου", "\t" * 1100 + "0940192Ο5", '"1601101250000000012300695"',
              '"Οδός ""Ερμού"""'],
             "\r\n",
             {1: not_digit("Ο", 1108), 2: ok(NBG)}),
            (["Οικονόμου", '"09401""245"', "8002601230000000123456789", "τέλος\r"], "",
             {1: not_digit('"', 6), 2: ok("EUROBANK (ERBKGRAA)")}),
        ],
        end="\r\n"),
]


def boundary_table():
    """A table of five reads, with a CR alone as the last byte of each of the first four: in an
    unchecked field and inside, at the end of and before a checked cell; and at the end of the
    table, in the checked cell of a short row. The rows between are well formed, every seventh
    not."""
    rows = []
    size = len("Σημείωση;ΑΦΜ;Τέλος\n".encode())

    def add(fields, outcome, row_end="\n"):
        nonlocal size
        rows.append((fields, row_end, {1: outcome}))
        size += len((";".join(fields) + row_end).encode())

    def fill_to(offset):
        """Rows of varied lengths up to `offset`, the last padded to end there."""
        while size < offset:
            wrong_one = len(rows) % 7 == 3
            fields = ["Γ", "123456784" if wrong_one else "123456783", ""]
            room = offset - size - len((";".join(fields) + "\n").encode())
            fields[2] = "x" * (room if room < 100 else len(rows) % 60)
            add(fields, wrong(CHECK_DIGIT) if wrong_one else ok())

    # Each row with the bytes before its CR, and the rest.
    cut_rows = [
        (["x", "123456783", "ab\r"], ["cd"], ok()),
        (["x", "12345\r"], ["6783", "y"], length(10, 9)),
        (["x", "123456784\r"], ["", "y"], wrong(CHECK_DIGIT)),
        (["ab\r"], ["", "123456783", "y"], ok()),
    ]
    for reads, (before, after, outcome) in enumerate(cut_rows, start=1):
        fill_to(reads * BLOCK - len(";".join(before).encode()))
        add(before[:-1] + [before[-1] + after[0]] + after[1:], outcome)
    fill_to(5 * BLOCK - 100)
    add(["x", "123456784\r"], wrong(CHECK_DIGIT), "")
    return Table("boundaries", "utf-8", "", ["Σημείωση", "ΑΦΜ", "Τέλος"],
                 {1: ("ΑΦΜ=afm", "afm")}, rows)


BOUNDARIES = boundary_table()
ADDED = {"afm": [": έλεγχος", ": αιτία"], "amka": [": έλεγχος", ": αιτία"],
         "iban": [": έλεγχος", ": αιτία", ": τράπεζα"]}
# Under --normalise, the text as it was judged, after the verdict, where --normalise changed it.
AS_CHECKED = ": όπως ελέγχθηκε"


def added_headings(kind, mode):
    headings = list(ADDED[kind])
    if mode == "normalise":
        headings.insert(1, AS_CHECKED)
    return headings


def added_values(outcome, kind, mode):
    """An outcome's added fields: verdict, the text judged under --normalise, reason, bank."""
    values = list(outcome[:len(ADDED[kind])])
    if mode == "normalise":
        values.insert(1, outcome[3] if len(outcome) > 3 else "")
    return values


def content(field):
    """A field's text as written, without the quotes around it and with "" as one "."""
    if field.startswith('"'):
        closing = field.rindex('"')
        return field[1:closing].replace('""', '"') + field[closing + 1:]
    return field


def outcome_in(expected, mode):
    return expected[mode] if isinstance(expected, dict) else expected


def expected_added(table, mode):
    """The values of the added fields, row by row (the heading row first), by column number."""
    added = [{number: [content(table.rows[0][0][number]) + heading
                       for heading in added_headings(kind, mode)]
              for number, (_, kind) in table.columns.items()}]
    for (fields, _), outcomes in zip(table.rows[1:], table.outcomes):
        added.append({})
        for number, (_, kind) in table.columns.items():
            outcome = outcome_in(outcomes[number], mode)
            if (outcome is MISSING) != (number >= len(fields)):
                fail(f"{table.name}: an outcome for a cell that is not there, or none for one")
            if outcome is not MISSING:
                added[-1][number] = added_values(outcome, kind, mode)
    return added


def expected_output(table, mode, shown_name):
    """The findings on standard output and the summary on standard error."""
    findings = []
    counts = {"ok": 0, "wrong": 0, "errors": 0}
    # A row's line: one after the line feeds before it, the sep= line's and those in quotes.
    line = 1 + table.preamble.count("\n")
    for (fields, row_end), outcomes in zip(table.rows, [None] + table.outcomes):
        for number in sorted(table.columns) if outcomes else []:
            heading = content(table.rows[0][0][number])
            outcome = outcome_in(outcomes[number], mode)
            where = f"{shown_name}:{line}:{heading}: "
            if outcome is MISSING:
                counts["errors"] += 1
                findings.append(where + "no cell: the row ends before this column\n")
            elif outcome[0] == "ΣΩΣΤΟ":
                counts["ok"] += 1
            elif outcome[0] == "ΛΑΘΟΣ":
                counts["wrong"] += 1
                findings.append(where + f"ΛΑΘΟΣ: {outcome[1]}\n")
            else:
                counts["errors"] += 1
                findings.append(where + outcome[0] + "\n")
        line += "".join(fields).count("\n") + row_end.count("\n")
    cells = sum(counts.values())
    summary = (f"{cells} {'cell' if cells == 1 else 'cells'}: {counts['ok']} ΣΩΣΤΟ, "
               f"{counts['wrong']} ΛΑΘΟΣ, {counts['errors']} "
               f"{'error' if counts['errors'] == 1 else 'errors'}\n")
    return "".join(findings), summary


def read_added_field(report, at):
    """The field of the report that starts at `at`, after its separator: its text as RFC 4180
    reads it, and where it ends."""
    if report[at:at + 1] != b'"':
        end = at
        while end < len(report) and report[end:end + 1] not in (b";", b"\r", b"\n"):
            end += 1
        return report[at:end], end
    text = b""
    at += 1
    while True:
        closing = report.find(b'"', at)
        if closing < 0:
            return None, len(report)
        text += report[at:closing]
        if report[closing + 1:closing + 2] != b'"':
            return text, closing + 1
        text += b'"'
        at = closing + 2


def shown(table, data):
    """Bytes of the table or its report, as text for a message."""
    return repr(data.decode(table.encoding, errors="replace"))


def split_report(table, mode, report):
    """The values of the report's added fields, row by row, by column number, after checking that
    without them the report is the table byte for byte."""
    at = len(table.preamble.encode(table.encoding))
    if not report.startswith(table.preamble.encode(table.encoding)):
        fail(f"{table.name}: the report does not begin with {table.preamble!r}")
    added = []
    for row, (fields, row_end) in enumerate(table.rows, start=1):
        added.append({})
        for number, field in enumerate(fields):
            raw = ((";" if number else "") + field).encode(table.encoding)
            if not report.startswith(raw, at):
                fail(f"{table.name}: row {row}, field {number + 1}: the report holds "
                     f"{shown(table, report[at:at + len(raw) + 20])} where the table holds "
                     f"{shown(table, raw)}")
            at += len(raw)
            if number in table.columns:
                values = []
                for _ in added_headings(table.columns[number][1], mode):
                    if report[at:at + 1] != b";":
                        fail(f"{table.name}: row {row}: no added field after field "
                             f"{number + 1}, but {shown(table, report[at:at + 40])}")
                    value, at = read_added_field(report, at + 1)
                    if value is None:
                        fail(f"{table.name}: row {row}: an added field's quote is never closed")
                    values.append(value.decode(table.encoding))
                added[-1][number] = values
        if not report.startswith(row_end.encode(), at):
            fail(f"{table.name}: row {row} does not end in {row_end!r}, but in "
                 f"{shown(table, report[at:at + 40])}")
        at += len(row_end)
    if at != len(report):
        fail(f"{table.name}: the report goes on after the table: "
             f"{shown(table, report[at:at + 40])}")
    return added


def parsed(table, data):
    """The rows as Python's csv module reads them, the sep= line left out."""
    rows = list(csv.reader(io.StringIO(data.decode(table.encoding), newline=""), delimiter=";"))
    return rows[table.preamble.count("\n"):]


# In English, whatever the user's language.
ENVIRONMENT = {k: v for k, v in os.environ.items() if k != "LANGUAGE" and not k.startswith("LC_")}
ENVIRONMENT["LANG"] = "C"


def check(table, mode, piped):
    data = table.bytes()
    path = f"{scratch}/{table.name}.csv"
    with open(path, "wb") as file:
        file.write(data)
    report_path = f"{scratch}/{table.name}-{mode}-{'piped' if piped else 'file'}-report.csv"
    arguments = [program, "--why", "--report", report_path]
    for argument, _ in table.columns.values():
        arguments += ["--column", argument]
    if mode == "normalise":
        arguments.append("--normalise")
    what = f"{table.name}.csv, {mode}, {'through a pipe' if piped else 'from its file'}"
    with open(f"{scratch}/out", "wb") as out, open(f"{scratch}/err", "wb") as err:
        if piped:
            # In pieces that each end just after a CR alone, which the reads may follow.
            child = subprocess.Popen(arguments, stdin=subprocess.PIPE, stdout=out, stderr=err,
                                     env=ENVIRONMENT, bufsize=0)
            start = 0
            try:
                while (cr := data.find(b"\r", start)) >= 0:
                    end = cr + 1 if data[cr + 1:cr + 2] != b"\n" else cr + 2
                    child.stdin.write(data[start:end])
                    start = end
                child.stdin.write(data[start:])
                child.stdin.close()
            except BrokenPipeError:
                pass  # the command stopped early: its status and summary tell why
            status = child.wait()
        else:
            status = subprocess.run(arguments + [path], stdout=out, stderr=err,
                                    env=ENVIRONMENT).returncode
    with open(f"{scratch}/out", encoding="utf-8") as out, \
            open(f"{scratch}/err", encoding="utf-8") as err:
        printed, summary = out.read(), err.read()
    findings, expected_summary = expected_output(table, mode, "-" if piped else path)
    if summary != expected_summary or status != 1:
        fail(f"{what}: status {status} and summary\n  {summary!r}, expected 1 and\n  "
             f"{expected_summary!r}")
    if printed != findings:
        fail(f"{what}: the findings differ from those expected:\n" + "".join(difflib.unified_diff(
            findings.splitlines(True), printed.splitlines(True), "expected", "printed")))
    with open(report_path, "rb") as file:
        report = file.read()
    added = expected_added(table, mode)
    got = split_report(table, mode, report)
    for row, (values, wanted) in enumerate(zip(got, added), start=1):
        if values != wanted:
            fail(f"{what}: row {row}'s added fields\n  {values}\nexpected\n  {wanted}")
    # Python's csv module takes a CR alone outside quotes for a line end, where the table's rules
    # keep it in its field: it reads such a table in other rows, but for a CR at its very end.
    if any("\r" in field and not field.startswith('"')
           for fields, _ in table.rows[:-1] for field in fields):
        return
    wanted_rows = parsed(table, data)
    for cells, values in zip(wanted_rows, added):
        for number in sorted(values, reverse=True):
            cells[number + 1:number + 1] = values[number]
    read_back = parsed(table, report)
    if read_back != wanted_rows:
        for row, (cells, wanted) in enumerate(zip(read_back, wanted_rows), start=1):
            if cells != wanted:
                fail(f"{what}: the csv module reads row {row} of the report as\n  {cells}\n"
                     f"expected\n  {wanted}")
        fail(f"{what}: the csv module reads {len(read_back)} rows, expected {len(wanted_rows)}")


for table in TABLES:
    for mode in ("plain", "normalise"):
        check(table, mode, piped=False)
for piped in (False, True):
    check(BOUNDARIES, "plain", piped)
print("every report read back as the table, with the verdicts and reasons promised")
