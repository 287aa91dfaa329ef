#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and starts it.  Without a display it starts the program
# on a virtual one, saves a screenshot of the window and ends the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
cmake --preset app >/dev/null
cmake --build --preset app
program=build/app/ui/elegxoi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi
mkdir -p screenshots
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
    scripts/screenshot.sh "$program" screenshots/window.png
echo "No display here: the program ran on a virtual display and ended."
echo "Its window: $(pwd)/screenshots/window.png"
