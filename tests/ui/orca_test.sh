#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as a blind user meets it, with the Orca screen reader: on a virtual X display under
# openbox, with a D-Bus session and the accessibility bus, and accessibility turned on as a
# desktop turns it on (org.a11y.Status.IsEnabled), the program is driven by keys and a click,
# and what Orca says is read from the SPEECH OUTPUT lines of its debug log: the instructions at
# start, the AFM button's name, every verdict (the same one twice in a row included) and the
# error box's text.
# Usage: orca_test.sh PROGRAM
set -euo pipefail
program=$1
settings=$(cd "$(dirname "$0")/orca" && pwd)

# shellcheck source=tests/ui/speech_session.sh
source "$(dirname "$0")/speech_session.sh"

start=$(mark)
"$program" &
program_pid=$!
pids+=("$program_pid")
hears "$start" "Δώστε το ΑΦΜ ή το ΑΜΚΑ ή το ΙΒΑΝ (χωρίς κενά-παύλες-κάθετες και χωρίς το GR) και πατήστε το αντίστοιχο πλήκτρο" \
    "when the window opened"
main=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
[ -n "$main" ] || fail "the window did not open"

# A text into the edit box, which has the focus at start, in place of what it holds.
type_text() {
    xdotool key ctrl+a BackSpace
    [ -z "$1" ] || xdotool type --delay 20 "$1"
}

type_text 123456783
at=$(mark)
xdotool key Tab
hears "$at" "Έλεγχος ΑΦΜ push button" "on Tab"
at=$(mark)
xdotool key space
hears "$at" "ΣΩΣΤΟ" "after Space"
at=$(mark)
xdotool key space
hears "$at" "ΣΩΣΤΟ" "after Space again"

xdotool key shift+Tab
type_text 123456784
xdotool key Tab
at=$(mark)
xdotool key Return
hears "$at" "ΛΑΘΟΣ" "after Return"
at=$(mark)
xdotool mousemove --window "$main" 135 175 click 1
hears "$at" "ΛΑΘΟΣ" "after a click"

xdotool key shift+Tab
type_text ""
xdotool key Tab Tab
at=$(mark)
xdotool key space
hears "$at" "'' is not a valid integer value." "for an empty AMKA"
