#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running or testing needs, and
# nothing when they are all there.  Usage: scripts/deps.sh run|test|package
#
# Packages are installed without the ones they only recommend, so every
# recommended package that the build relies on is listed here by name.
set -euo pipefail

# The compiler, CMake with Ninja, Qt 6 Widgets with uic, lrelease for the
# Greek translation of Qt's texts, XCB to probe the display, libjpeg, and
# gettext's msgfmt for the batch command's Greek catalogue.
build=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev
       qt6-l10n-tools libxcb1-dev libjpeg62-turbo-dev gettext)
# The window's layout relies on Arial's metrics, which Liberation Sans keeps.
fonts=(fonts-liberation2)
# Without a display: a virtual one, and what finds the window and grabs it.
headless=(xvfb xauth xdotool imagemagick)
# The sanitizer build and the fuzzer; llvm-symbolizer names the files and lines of a report.
sanitizer=(clang libclang-rt-dev llvm)
testing=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
         qt6-base-private-dev openbox x11-xserver-utils x11-utils
         # The package's tests: its manual pages are read with man and lexgrog, and
         # the batch command's texts are checked under a Greek locale made by localedef.
         dpkg-dev file man-db locales
         # The Orca screen reader, the accessibility bus and a D-Bus session for it.
         orca at-spi2-core dbus-daemon dbus-bin)

case "${1:-}" in
    run)
        wanted=("${build[@]}" "${fonts[@]}")
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            wanted+=("${headless[@]}")
        fi
        ;;
    test) wanted=("${build[@]}" "${fonts[@]}" "${headless[@]}" "${sanitizer[@]}" "${testing[@]}") ;;
    package) wanted=("${build[@]}" dpkg-dev file) ;;
    *) echo "usage: $0 run|test|package" >&2; exit 64 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "error: these packages are missing and this user can neither install them" \
         "nor call sudo: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -q ||
   ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    echo "error: could not install ${missing[*]} with apt-get; install them by hand" \
         "and run this command again" >&2
    exit 1
fi
