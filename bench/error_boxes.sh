#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Memory of the error box, measured as a user meets it: starts the program on a virtual display
# under openbox, opens and answers error boxes with key presses (Space on amkaBut with the edit
# box empty, then Enter on the box's OK), and prints the program's resident memory after the
# first 10 boxes and after COUNT more, with the growth per box.
# Usage: bench/error_boxes.sh [PROGRAM [COUNT]]   (defaults: build/default/ui/elegxoi, 1000)
# Needs xvfb-run, openbox and xdotool.
set -euo pipefail
program=$(realpath "${1:-build/default/ui/elegxoi}")
count=${2:-1000}
if [ "${3:-}" != --inside ]; then
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
        "$0" "$program" "$count" --inside
fi
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
sleep 1
"$program" &
pid=$!
trap 'kill "$pid" "$manager" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
xdotool windowactivate --sync "$window" key Tab Tab # to amkaBut

windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
# Waits until the program shows $1 windows; false after about a second.
await() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        [ "$(windows)" -eq "$1" ] && return 0
        sleep 0.01
    done
    return 1
}
shown=0
boxes() {
    local i
    for ((i = 0; i < $1; i++)); do
        xdotool key space
        await 2 && shown=$((shown + 1))
        xdotool key Return
        await 1 || true
    done
}
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }

boxes 10
before=$(rss)
boxes "$count"
after=$(rss)
echo "error boxes shown: $shown of $((count + 10))"
echo "resident memory: $before KiB after 10 boxes, $after KiB after $((count + 10))," \
     "$(((after - before) * 1024 / count)) bytes per box"
