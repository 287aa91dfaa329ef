#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts a program on the current X display, waits for its window, saves a
# screenshot of it as PNG and ends the program.  Usage: screenshot.sh PROGRAM OUT.png
set -euo pipefail
program=$1 out=$2
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
sleep 1 # let the first paint finish
import -window "$window" "$out"
