#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and every test, then runs them: once in the optimised
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer with the
# fuzzer, and once cross-compiled for Windows and run under wine.  Any failing
# test fails this command.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
for preset in default asan windows; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
