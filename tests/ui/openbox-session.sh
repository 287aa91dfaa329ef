#!/usr/bin/env bash
# Runs a program on a virtual 1280x1024 display managed by openbox, so that the window gets a
# real window manager's frame, and exits with the program's status.  Usage: openbox-session.sh
# PROGRAM [ARGUMENT...]
set -euo pipefail
if [ "${1:-}" != --inside ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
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
"$@"
