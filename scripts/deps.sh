#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running or testing needs, and
# nothing when they are all there.  Usage: scripts/deps.sh run|test|package|windows
#
# Packages are installed without the ones they only recommend, so every
# recommended package that the build relies on is listed here by name.
#
# The Windows build (windows, and test, which runs its tests too) also needs
# libjpeg and libxlsxwriter for MinGW, which Debian does not package: each is
# built once from Debian's own source into build/windows-deps/.
set -euo pipefail

# The compiler, CMake with Ninja, Python for the form compiler, Qt 6 Widgets,
# lrelease for the Greek translation of Qt's texts, XCB to probe the display,
# libjpeg, and gettext's msgfmt for the batch command's Greek catalogue.
build=(cmake ninja-build g++ python3 qt6-base-dev qt6-tools-dev
       qt6-l10n-tools libxcb1-dev libjpeg62-turbo-dev gettext
       # libxlsxwriter writes the batch command's reports as workbooks.
       libxlsxwriter-dev)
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
         # The batch command's reports are opened in LibreOffice Calc and read back with openpyxl.
         libreoffice-calc-nogui python3-openpyxl
         # The Orca screen reader, the accessibility bus and a D-Bus session for it.
         orca at-spi2-core dbus-daemon dbus-bin)
# The Windows build: MinGW-w64's compilers with POSIX threads (the win32 ones lack
# std::thread), the MinGW zlib that libxlsxwriter needs, GoogleTest's source to
# build for it, Python for a generator run at build time, dpkg-dev for apt-get
# source of libjpeg-turbo and libxlsxwriter, and wixl and msibuild for
# the installer, osslsigncode to sign them and openssl for the signing test's
# certificate.  Its tests run under 64-bit wine on a virtual display; wine's Marlett
# draws the caption buttons, and Liberation Sans stands in for Arial.  The batch
# command's tests need gettext's xgettext and msgcmp, and localedef for a Greek locale.
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
         mingw-w64-x86-64-dev libz-mingw-w64-dev libgtest-dev python3 dpkg-dev wixl msitools
         osslsigncode openssl wine wine64 fonts-wine fonts-liberation2 xvfb xauth xdotool gettext locales)

case "${1:-}" in
    run)
        wanted=("${build[@]}" "${fonts[@]}")
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            wanted+=("${headless[@]}")
        fi
        ;;
    test) wanted=("${build[@]}" "${fonts[@]}" "${headless[@]}" "${sanitizer[@]}" "${testing[@]}"
                  "${windows[@]}") ;;
    package) wanted=("${build[@]}" dpkg-dev file) ;;
    windows) wanted=("${windows[@]}") ;;
    *) echo "usage: $0 run|test|package|windows" >&2; exit 64 ;;
esac

# Runs a command as root: directly when this is root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "error: this user can neither run '$*' nor call sudo" >&2
        return 1
    fi
}
export DEBIAN_FRONTEND=noninteractive

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    if ! as_root apt-get update -q ||
       ! as_root apt-get install -y -q --no-install-recommends "${missing[@]}"; then
        echo "error: could not install ${missing[*]} with apt-get; install them by hand" \
             "and run this command again" >&2
        exit 1
    fi
fi

case "$1" in
    test|windows) ;;
    *) exit 0 ;;
esac

jpeg=$(cd "$(dirname "$0")/.." && pwd)/build/windows-deps/libjpeg
xlsxwriter=$(cd "$(dirname "$0")/.." && pwd)/build/windows-deps/libxlsxwriter
jpeg_built() { [ -f "$jpeg/lib/libjpeg.a" ] && [ -f "$jpeg/include/jpeglib.h" ]; }
xlsxwriter_built() {
    [ -f "$xlsxwriter/lib/libxlsxwriter.a" ] && [ -f "$xlsxwriter/include/xlsxwriter.h" ]
}
jpeg_built && xlsxwriter_built && exit 0

# apt-get source needs the Debian archive's source entries.  Each entry of the
# archive in the apt sources is copied as a deb-src entry with the same options
# (its Signed-By must match), into a file of its own.
add_source_entries() {
    local entry file number list=() stanzas=()
    # The archive's origin is known from its Release file, fetched by an update.
    if [ -z "$(apt-get indextargets 'Origin: Debian')" ]; then
        as_root apt-get update -q
    fi
    while read -r entry; do
        file=${entry%:*} number=${entry##*:}
        case "$file" in
            *.sources)
                stanzas+=("$(awk -v wanted="$number" 'BEGIN { RS = "" }
                    { lines = split($0, line, "\n")
                      for (i = 1; i <= lines; i++) if (line[i] !~ /^#/) { n++; break } }
                    n == wanted { sub(/Types:[^\n]*/, "Types: deb-src"); print; exit }' "$file")")
                ;;
            *) list+=("$(sed -n "${number}s/^[[:space:]]*deb[[:space:]]/deb-src /p" "$file")") ;;
        esac
    done < <(apt-get indextargets --format '$(SOURCESENTRY)' 'Identifier: Packages' 'Origin: Debian' |
             sort -u)
    if [ ${#stanzas[@]} -gt 0 ]; then
        printf '%s\n\n' "${stanzas[@]}" |
            as_root tee /etc/apt/sources.list.d/elegxoi-deb-src.sources >/dev/null
    fi
    if [ ${#list[@]} -gt 0 ]; then
        printf '%s\n' "${list[@]}" | as_root tee /etc/apt/sources.list.d/elegxoi-deb-src.list >/dev/null
    fi
    if [ ${#stanzas[@]} -eq 0 ] && [ ${#list[@]} -eq 0 ]; then
        echo "error: no entry of the Debian archive in the apt sources" >&2
        return 1
    fi
}

# Debian's source of `package` into "$work", the archive's source entries added if need be.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fetch_source() {
    if ! apt-cache showsrc "$1" 2>/dev/null | grep -q '^Package:'; then
        if ! ls /etc/apt/sources.list.d/elegxoi-deb-src.* >/dev/null 2>&1; then
            add_source_entries
        fi
        as_root apt-get update -q
    fi
    (cd "$work" && apt-get source -q --only-source "$1" >/dev/null)
}
toolchain=$(cd "$(dirname "$0")/.." && pwd)/cmake/mingw-w64-x86_64.cmake

if ! jpeg_built; then
    echo "Building libjpeg for MinGW-w64 into $jpeg"
    fetch_source libjpeg-turbo
    source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*')
    # Static, without the TurboJPEG API and without the SIMD code, which needs nasm.
    # Its configuring fails on the Windows default of the install prefix, which is
    # therefore given, though the library alone is built and copied, not installed
    # with the programs that come with it.
    cmake -S "$source_dir" -B "$work/build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$jpeg" \
        -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF >/dev/null
    cmake --build "$work/build" --target jpeg-static
    mkdir -p "$work/libjpeg/include" "$work/libjpeg/lib"
    cp "$work/build/jconfig.h" "$source_dir"/{jerror.h,jmorecfg.h,jpeglib.h} "$work/libjpeg/include/"
    cp "$work/build/libjpeg.a" "$work/libjpeg/lib/"
    # Moved into place whole, so that an interrupted build leaves nothing that looks built.
    mkdir -p "$(dirname "$jpeg")"
    rm -rf "$jpeg"
    mv "$work/libjpeg" "$jpeg"
fi

# libxlsxwriter, for the batch command's workbook reports, which Debian does not package for
# MinGW-w64 either: built statically from Debian's source, against Debian's MinGW zlib
# (libz-mingw-w64-dev), with the minizip and tmpfileplus that its source comes with, and
# without the MD5 code that only pictures need,
# into build/windows-deps/libxlsxwriter.
if ! xlsxwriter_built; then
    echo "Building libxlsxwriter for MinGW-w64 into $xlsxwriter"
    fetch_source libxlsxwriter
    source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libxlsxwriter-*')
    cmake -S "$source_dir" -B "$work/xlsxwriter-build" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DBUILD_SHARED_LIBS=OFF -DUSE_NO_MD5=ON >/dev/null
    cmake --build "$work/xlsxwriter-build"
    mkdir -p "$work/libxlsxwriter/lib"
    cp -r "$source_dir/include" "$work/libxlsxwriter/"
    cp "$work/xlsxwriter-build/libxlsxwriter.a" "$work/libxlsxwriter/lib/"
    mkdir -p "$(dirname "$xlsxwriter")"
    rm -rf "$xlsxwriter"
    mv "$work/libxlsxwriter" "$xlsxwriter"
fi
