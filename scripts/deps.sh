#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs, and
# nothing when they are all there.  Usage: scripts/deps.sh run|test|package
set -euo pipefail

build=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev qt6-tools-dev
       libqt6opengl6-dev qt6-l10n-tools libxcb1-dev
       libjpeg62-turbo-dev zlib1g-dev fonts-dejavu-core fonts-liberation2)
headless=(xvfb xauth xdotool imagemagick)
testing=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream x11-utils openbox
         dpkg-dev file)

case "${1:-}" in
    run) wanted=("${build[@]}" "${headless[@]}") ;;
    test) wanted=("${build[@]}" "${headless[@]}" "${testing[@]}") ;;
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
