#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# elegxoi-check's own texts as a user meets them: English in the C locale, Greek under
# el_GR.UTF-8, Greek in UTF-8 like the rest of the output under the ISO-8859-7 el_GR too, and
# English again where no catalogue is found; the verdicts and the error box's message alike in
# every locale. The Greek locales are compiled into a folder of the test's own (LOCPATH) from the
# locales package's sources, so that the test needs neither root nor a locale set up on the
# machine. With a RUNNER, PROGRAM is the Windows command, run through it (wine.sh): wine takes
# the user's language from the same LANG, and the catalogue is compiled into the program.
# Usage: locale_test.sh PROGRAM SCRATCH_DIR [RUNNER...]
set -euo pipefail
program=$1 scratch=$2
shift 2
runner=("$@")
rm -rf "$scratch"
mkdir -p "$scratch/locales"

fail() { echo "FAIL: $*" >&2; exit 1; }

for locale in el_GR.UTF-8:UTF-8 el_GR:ISO-8859-7; do
    localedef -i el_GR -f "${locale#*:}" "$scratch/locales/${locale%%:*}" ||
        fail "localedef could not make ${locale%%:*}; is the locales package installed?"
done
export LOCPATH=$scratch/locales
# Only LANG chooses the locale below.
unset LANGUAGE ${!LC_@}

# Runs the command as PROGRAM ARGUMENTS... under LANG=$lang with standard input $input, leaving
# its standard output, standard error and status in $out, $err and $status.
run() {
    status=0
    LANG=$lang "${runner[@]}" "$@" <<<"$input" >"$scratch/out" 2>"$scratch/err" || status=$?
    out=$(<"$scratch/out") err=$(<"$scratch/err")
}
# expect WHAT ACTUAL EXPECTED
expect() { [ "$2" = "$3" ] || fail "$lang: $1: got"$'\n'"$2"$'\n'"expected"$'\n'"$3"; }

three=$'01018012342\n01018012343\nA1018012342'
verdicts="-:2: ΛΑΘΟΣ
-:3: 'A1' is not a valid integer value."

lang=C
input=$three
run "$program" amka
expect "verdicts" "$out" "$verdicts"
expect "summary" "$err" "3 texts: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 error"
input=123456783
run "$program" afm
expect "summary of one" "$err" "1 text: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors"
run "$program" --help
expect "help" "${out%%$'\n'*}" \
    "Usage: elegxoi-check afm|amka|iban [--why] [--all] [--encoding=utf-8|windows-1253] [FILE...]"
run "$program" afn
expect "usage error" "$status: $err" "2: elegxoi-check: unknown kind 'afn': expected afm, amka or iban, or in Greek ΑΦΜ, ΑΜΚΑ or ΙΒΑΝ
Usage: elegxoi-check afm|amka|iban [--why] [--all] [--encoding=utf-8|windows-1253] [FILE...]
  or:  elegxoi-check --column COLUMN=KIND... [--why] [--all] [--normalise] [--allow-empty]
         [--separator=;|,|tab] [--encoding=utf-8|windows-1253] [--sheet=SHEET]
         [--report=REPORT] [TABLE...]
  or:  elegxoi-check [--why] [--all] [--normalise] [--allow-empty] [--separator=;|,|tab]
         [--encoding=utf-8|windows-1253] [--sheet=SHEET] [--report=REPORT] TABLE...
More with 'elegxoi-check --help'."

for lang in el_GR.UTF-8 el_GR; do
    input=$three
    run "$program" amka
    expect "verdicts" "$out" "$verdicts"
    expect "summary" "$err" "3 κείμενα: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 σφάλμα"
    input=123456783
    run "$program" afm
    expect "summary of one" "$err" "1 κείμενο: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 σφάλματα"
    run "$program" --help
    expect "help" "${out%%$'\n'*}" \
        "Χρήση: elegxoi-check afm|amka|iban [--why] [--all] [--encoding=utf-8|windows-1253] [ΑΡΧΕΙΟ...]"
    grep -q '^Κατάσταση εξόδου: ' <<<"$out" || fail "$lang: the help's last paragraph is not Greek"
    # The system's text of a file error, translated where libc's translations are installed,
    # is UTF-8 like the rest.
    run "$program" afm "$scratch/missing"
    iconv -f UTF-8 -t UTF-8 "$scratch/err" >/dev/null ||
        fail "$lang: a file error is not UTF-8: $err"
    run "$program" afm --encoding=latin-1
    expect "usage error" "$status: $err" \
        "2: elegxoi-check: άγνωστη κωδικοποίηση «latin-1»: αναμένεται utf-8 ή windows-1253
Χρήση: elegxoi-check afm|amka|iban [--why] [--all] [--encoding=utf-8|windows-1253] [ΑΡΧΕΙΟ...]
   ή:  elegxoi-check --column ΣΤΗΛΗ=ΕΙΔΟΣ... [--why] [--all] [--normalise] [--allow-empty]
         [--separator=;|,|tab] [--encoding=utf-8|windows-1253] [--sheet=ΦΥΛΛΟ]
         [--report=ΑΝΑΦΟΡΑ] [ΠΙΝΑΚΑΣ...]
   ή:  elegxoi-check [--why] [--all] [--normalise] [--allow-empty] [--separator=;|,|tab]
         [--encoding=utf-8|windows-1253] [--sheet=ΦΥΛΛΟ] [--report=ΑΝΑΦΟΡΑ] ΠΙΝΑΚΑΣ...
Περισσότερα με «elegxoi-check --help»."
done

# A copy of the command whose share/locale holds no catalogue speaks English, and works; the
# Windows command's catalogue is part of it.
if [ ${#runner[@]} -eq 0 ]; then
    mkdir -p "$scratch/bare/bin" "$scratch/bare/share/locale"
    cp "$program" "$scratch/bare/bin/"
    lang=el_GR.UTF-8 input=$three
    run "$scratch/bare/bin/$(basename "$program")" amka
    expect "status without a catalogue" "$status" 1
    expect "verdicts without a catalogue" "$out" "$verdicts"
    expect "summary without a catalogue" "$err" "3 texts: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 error"
fi
echo "the command speaks English in C, Greek under el_GR.UTF-8 and el_GR"
