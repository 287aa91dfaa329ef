#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# elegxoi-check.exe on wine's console, which wine gives a program whose output is a terminal:
# here a pseudo-terminal made by script(1). Its Greek shows, the control characters of a file
# are made visible, and each verdict is written as its line is judged, before the error of the
# next file.
# Usage: console_test.sh PROGRAM SCRATCH_DIR RUNNER...
set -euo pipefail
program=$1 scratch=$2
shift 2
runner=("$@")
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"

fail() { echo "FAIL: $*" >&2; exit 1; }

printf '\x1b''c1\n01018012342\n' >control.txt
# UTF-8 on the terminal; English texts.
export LANG=C.UTF-8
unset LANGUAGE ${!LC_@}
status=0
script -qec "$(printf '%q ' "${runner[@]}" "$program" amka --all control.txt missing.txt)" \
    /dev/null </dev/null >console || status=$?
[ "$status" -eq 2 ] || fail "status $status, expected 2"
# Without the carriage returns of the terminal and the cursor's escapes that wine's console
# writes; a bare ESC of the file would stay.
shown=$(tr -d '\r' <console | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g')
expected="control.txt:1: '\\x1bc' is not a valid integer value.
control.txt:2: ΣΩΣΤΟ
elegxoi-check: missing.txt: No such file or directory
2 texts: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 1 error"
[ "$shown" = "$expected" ] || fail "the console showed"$'\n'"$shown"$'\n'"expected"$'\n'"$expected"

echo "the console shows Greek, control characters escaped, each verdict as it is judged"
