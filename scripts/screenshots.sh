#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the program on a virtual display: the
# window as it opens, after a well-formed AFM, after a wrong one, and with the error box of
# an AMKA whose day field is not a number; and the table form with its summary.
# Usage: scripts/screenshots.sh PROGRAM OUT_DIR   (needs xvfb, xdotool, imagemagick)
set -euo pipefail
if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" "$0" "$@"
fi
program=$1 out=$2
mkdir -p "$out"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
sleep 1
import -window "$window" "$out/window-start.png"

# Points within the window's client area.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
edit_box="200 108" afm_button="135 175" amka_button="235 175"
retype() { click $edit_box; xdotool key --window "$window" ctrl+a; xdotool type --delay 20 "$1"; }

retype 123456783
click $afm_button
import -window "$window" "$out/window-tick.png"

retype 123456784
click $afm_button
import -window "$window" "$out/window-cross.png"

retype "Α1018012342"
click $amka_button
sleep 0.5
import -window root -crop 560x360+471+151 +repage "$out/window-error.png"

# The table form, as a file manager opens it, on a table of three people.
kill "$pid" 2>/dev/null || true
tables=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tables"' EXIT
printf '%s\r\n' 'Επώνυμο;Όνομα;Α.Φ.Μ.;ΑΜΚΑ;IBAN' \
    'Παπαδόπουλος;Γιώργος;094019245;01018012342;GR16 0110 1250 0000 0001 2300 695' \
    'Νικολάου;Μαρία;94019245;01018012343;GR8002601230000000123456789' \
    'Οικονόμου;Ελένη;EL094019245;32138012342;GR1012300000000000000000001' >"$tables/payroll.csv"
"$program" "$tables/payroll.csv" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
sleep 1
import -window "$window" "$out/table-form.png"
