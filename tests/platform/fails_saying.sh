#!/bin/sh
# SPDX-License-Identifier: MIT
# Passes when COMMAND fails, with a status other than 0, and its output (standard output and
# error together) has a line that the extended regular expression PATTERN matches: a build step
# that rejects its input must do both, as a message alone stops no build.
# Usage: fails_saying.sh PATTERN COMMAND...
pattern=$1
shift
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -eq 0 ]; then
    echo "FAIL: the command succeeded (status 0)" >&2
    exit 1
fi
if ! printf '%s\n' "$out" | grep -Eq -- "$pattern"; then
    echo "FAIL: status $status, but no line matches: $pattern" >&2
    exit 1
fi
