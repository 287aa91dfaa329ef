#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a program on a virtual display managed by openbox, so that the window gets a real window
# manager's frame, and exits with the program's status.
# Usage: openbox-session.sh [--screen WIDTHxHEIGHT] [--xft-dpi DPI] PROGRAM [ARGUMENT...]
# The screen is 1280x1024 unless told; --xft-dpi sets the desktop's font resolution, by which
# Qt scales the window (192 is 200 %).
set -euo pipefail
screen=1280x1024 dpi=
while [ $# -gt 0 ]; do
    case "$1" in
        --screen) screen=$2; shift 2 ;;
        --xft-dpi) dpi=$2; shift 2 ;;
        --inside) shift; break ;;
        *) exec xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24" \
               "$0" --xft-dpi "$dpi" --inside "$@" ;;
    esac
done
# libxkbcommon-x11 hands strndup key names that the X server does not end with a NUL, which
# strndup allows and AddressSanitizer's strict string checks report; those checks stay on
# everywhere else.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# The virtual session has no D-Bus session bus; an address that leads nowhere keeps libdbus from
# trying to start one for it over X.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null/no-session-bus
ready=$(mktemp -u)
# openbox runs its startup command once it manages the screen.
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
    [ -e "$ready" ] && break
    sleep 0.1
done
if [ ! -e "$ready" ]; then
    echo "openbox did not start" >&2
    exit 1
fi
# Set once openbox runs, as resources set before it starts are gone after.
if [ -n "$dpi" ]; then
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
fi
"$@"
