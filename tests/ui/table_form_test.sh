#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A table checked from the file manager, as an office worker does it, heard through Orca: on a
# virtual X display under openbox with the accessibility bus, the program's desktop entry is
# launched on a table by gio, as a file manager's "Open With" launches it. The table form is
# found by its title; its progress bar and summary are read through AT-SPI and the summary is
# heard; the report beside the table is read back cell by cell against the batch command's CSV
# report of the same table; Enter opens it with the program set as the default for a workbook
# (a recorder, through xdg-mime); and Esc on a table that has no end yet (a pipe that is still
# written) cancels the check, leaving no report and nothing else behind, and Esc again ends the
# program.
# Usage: table_form_test.sh PROGRAM CHECK_COMMAND DESKTOP_ENTRY
set -euo pipefail
program=$1 check=$2 entry=$3
settings=$(cd "$(dirname "$0")/orca" && pwd)
atspi=$(cd "$(dirname "$0")" && pwd)/table_form_atspi.py

# shellcheck source=tests/ui/speech_session.sh
source "$(dirname "$0")/speech_session.sh"

# The desktop entry as installed, its program the one under test; the recorder as the default
# program for a workbook, writing down what it is asked to open.
applications=$HOME/.local/share/applications
mkdir -p "$applications"
sed "s|^Exec=elegxoi |Exec=$program |" "$entry" >"$applications/gr.elegxoi.Elegxoi.desktop"
grep -q "^Exec=$program %f$" "$applications/gr.elegxoi.Elegxoi.desktop" ||
    fail "the desktop entry does not run the program on a file"
opened=$work/opened
cat >"$work/recorder" <<RECORDER
#!/bin/sh
printf '%s\n' "\$@" >"$opened.new" && mv "$opened.new" "$opened"
RECORDER
chmod +x "$work/recorder"
xlsx=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet
cat >"$applications/recorder.desktop" <<RECORDER
[Desktop Entry]
Type=Application
Name=Recorder
Exec=$work/recorder %f
MimeType=$xlsx;
RECORDER
xdg-mime default recorder.desktop "$xlsx"
[ "$(xdg-mime query default "$xlsx")" = recorder.desktop ] || fail "the recorder is not the default"

# What AT-SPI shows of the window titled $1, once there is such a window.
window_parts() { /usr/bin/python3 "$atspi" "$1" 2>/dev/null; }
# The parts of the window $1 once `jq`'s test $2 holds of them.
await_parts() {
    local parts
    await_parts_hold() { parts=$(window_parts "$1") && jq -e "$2" <<<"$parts" >/dev/null; }
    await await_parts_hold "$1" "$2" || fail "the window '$1' never showed $2: ${parts:-nothing}"
    printf '%s\n' "$parts"
}

tables=$work/tables
mkdir "$tables"
table=$tables/payroll.csv
printf '%s\n' 'Όνομα;ΑΦΜ;ΑΜΚΑ;IBAN' \
    'Α;123456783;01018012342;GR1601101250000000012300695' \
    'Β;123456784;01018012343;' \
    'Γ;;01018012342;GR16 0110 1250 0000 0001 2300 696' >"$table"

# Launches the desktop entry on the table $1, as a file manager does, and sets `title`,
# `window` and `program_pid` to the table form's.
launch() {
    gio launch "$applications/gr.elegxoi.Elegxoi.desktop" "$1" >>"$work/orca.out" 2>&1 ||
        fail "gio could not launch the desktop entry on $1"
    title="Έλεγχος πίνακα: ${1##*/}"
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
    [ -n "$window" ] || fail "the table form did not open on $1"
    program_pid=$(xdotool getwindowpid "$window")
    pids+=("$program_pid")
}

start=$(mark)
launch "$table"
parts=$(await_parts "$title" '.buttons | index("Άνοιγμα αναφοράς")')
echo "read through AT-SPI: $parts"
for line in "«ΑΦΜ» (ΑΦΜ): 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 ΚΕΝΟ" "«ΑΜΚΑ» (ΑΜΚΑ): 2 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 ΚΕΝΟ" \
            "«IBAN» (IBAN): 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 ΚΕΝΟ"; do
    jq -e --arg line "$line" '.labels | any(contains($line))' <<<"$parts" >/dev/null ||
        fail "the summary does not say $line"
done
jq -e '.progress as [$value, $maximum] | $maximum > 0 and $value == $maximum' <<<"$parts" \
    >/dev/null || fail "the progress bar is not full at the end"
hears "$start" "«ΑΦΜ» (ΑΦΜ): 1 ΣΩΣΤΟ" "when the summary came"

report="$tables/payroll - έλεγχος.xlsx"
[ -f "$report" ] || fail "no report beside the table: $(ls "$tables")"
"$check" --normalise --report "$work/expected.csv" "$table" >/dev/null 2>&1 || true
/usr/bin/python3 - "$report" "$work/expected.csv" <<'COMPARE' || fail "the report differs from the batch command's"
import csv, sys
import openpyxl
sheet = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]
got = [["" if cell is None else str(cell) for cell in row] for row in sheet.iter_rows(values_only=True)]
with open(sys.argv[2], encoding="utf-8-sig", newline="") as expected:
    wanted = [row for row in csv.reader(expected, delimiter=";")]
# The reasons are in the language of each program's user; everything else is the same.
keep = [i for i, heading in enumerate(wanted[0]) if not heading.endswith(": αιτία")]
def kept(rows):
    return [[row[i] if i < len(row) else "" for i in keep] for row in rows]
if kept(got) != kept(wanted):
    print("report:", got, "\nexpected:", wanted, file=sys.stderr)
    sys.exit(1)
COMPARE
echo "the report beside the table holds the batch command's cells"

xdotool windowactivate --sync "$window"
xdotool key Return
await test -s "$opened" || fail "Enter did not open the report"
[ "$(cat "$opened")" = "$report" ] || fail "the recorder was asked to open $(cat "$opened")"
echo "Enter opened the report with the default program for a workbook"
xdotool key Escape
await_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
await await_ended || fail "Esc did not end the program"

# A table that is still being written: the check cannot end before it is cancelled.
pipe=$tables/growing.csv
mkfifo "$pipe"
{ echo 'ΑΦΜ;IBAN'; yes '123456783;GR1601101250000000012300695'; } >"$pipe" 2>/dev/null &
pids+=($!)
launch "$pipe"
await_parts "$title" '.buttons | index("Ακύρωση")' >/dev/null
xdotool windowactivate --sync "$window"
xdotool key Escape
parts=$(await_parts "$title" '.buttons | index("Κλείσιμο")')
jq -e '.labels | any(contains("ακυρώθηκε"))' <<<"$parts" >/dev/null ||
    fail "the form does not say that the check was cancelled: $parts"
[ "$(ls -A "$tables")" = "$(printf '%s\n' growing.csv 'payroll - έλεγχος.xlsx' payroll.csv)" ] ||
    fail "the cancelled check left files behind: $(ls -A "$tables")"
xdotool key Escape
await await_ended || fail "Esc did not end the program after the cancel"
echo "Esc cancelled the check of a growing table, leaving nothing, and Esc again ended the program"
