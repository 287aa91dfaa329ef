#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program on an X server under openbox, started as a user starts it (no platform chosen): an
# error box is a transient of the main window, so that minimising it takes the window along and
# restoring the window brings the box back; and a click on the exit sign ends the program with
# status 0, which in the sanitizer build also means that no leak was reported.
# Usage: x11_session_test.sh PROGRAM
set -euo pipefail
program=$1

xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    fail() { echo "FAIL: $*" >&2; exit 1; }
    openbox >/dev/null 2>&1 & wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$1" & pid=$!
    trap "kill $pid $wm 2>/dev/null || true" EXIT
    main=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)

    # amkaBut on the empty edit box raises the error box, titled with the program name.
    xdotool mousemove --window "$main" 235 175 click 1
    box=$(timeout 60 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$(basename "$1")\$" |
          head -n 1)
    [ -n "$box" ] || fail "no error box"
    transient=$(xprop -id "$box" WM_TRANSIENT_FOR)
    echo "$transient"
    [ "${transient##* }" = "$(printf "0x%x" "$main")" ] ||
        fail "the error box is not a transient of the main window $(printf "0x%x" "$main")"

    # Minimised, the box takes the window with it; the window restored brings the box back.
    state() { xprop -id "$1" WM_STATE _NET_FRAME_EXTENTS 2>/dev/null; }
    await() {  # window, pattern: waits up to ten seconds for the window manager
        for _ in $(seq 100); do
            state "$1" | grep -q "$2" && return 0
            sleep 0.1
        done
        return 1
    }
    await "$box" "_NET_FRAME_EXTENTS(CARDINAL)" || fail "openbox did not take on the error box"
    xdotool windowminimize --sync "$box"
    await "$main" "window state: Iconic" ||
        fail "the main window stayed on screen, blocked, when its error box was minimised"
    xdotool windowactivate --sync "$main"
    timeout 60 xdotool search --all --sync --onlyvisible --pid "$pid" --name "^$(basename "$1")\$" \
        >/dev/null || fail "the error box did not come back with the main window"

    xdotool windowactivate --sync "$box" key Return
    for _ in $(seq 100); do
        xdotool search --all --onlyvisible --pid "$pid" --name "^$(basename "$1")\$" >/dev/null || break
        sleep 0.1
    done

    # A click on the exit sign ends the program.
    xdotool mousemove --window "$main" 236 240 click 1
    status=0
    timeout 60 tail --pid="$pid" -f /dev/null || fail "the program did not end"
    wait "$pid" || status=$?
    trap "kill $wm 2>/dev/null || true" EXIT
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    echo "the program ended with status 0"
' _ "$program"
