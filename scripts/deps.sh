#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running or testing needs, and
# nothing when they are all there.  Usage: scripts/deps.sh run|test|package|windows
#
# Packages are installed without the ones they only recommend, so every
# recommended package that the build relies on is listed here by name.
#
# The Windows build (windows, and test, which runs its tests too) also needs
# libjpeg, expat, minizip and libxlsxwriter for MinGW, which Debian does not
# package: each is built once, statically, from Debian's own source into
# build/windows-deps/NAME, with its include/ and lib/ (zlib is Debian's
# libz-mingw-w64-dev).
set -euo pipefail

# The compiler, CMake with Ninja, Python for the form compiler, Qt 6 Widgets,
# lrelease for the Greek translation of Qt's texts, XCB to probe the display,
# libjpeg, gettext's msgfmt for the batch command's Greek catalogue, and for its workbooks
# minizip with zlib, and expat.
build=(cmake ninja-build g++ python3 qt6-base-dev qt6-tools-dev
       qt6-l10n-tools libxcb1-dev libjpeg62-turbo-dev gettext
       libminizip-dev zlib1g-dev libexpat1-dev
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
         orca at-spi2-core dbus-daemon dbus-bin
         # The table form: launched from its desktop entry by gio, read through AT-SPI, and
         # its report opened through xdg-utils' default for a workbook.
         libglib2.0-bin python3-pyatspi xdg-utils jq)
# The Windows build: MinGW-w64's compilers with POSIX threads (the win32 ones lack
# std::thread), the MinGW zlib that the workbooks need, GoogleTest's source to
# build for it, Python for a generator run at build time, dpkg-dev for apt-get
# source of the libraries built for it, and wixl and msibuild for
# the installer, osslsigncode to sign them and openssl for the signing test's
# certificate.  Its tests run under 64-bit wine on a virtual display; wine's Marlett
# draws the caption buttons, and Liberation Sans stands in for Arial.  The batch
# command's tests need gettext's xgettext and msgcmp, and localedef for a Greek locale.
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
         mingw-w64-x86-64-dev libz-mingw-w64-dev libgtest-dev python3 dpkg-dev wixl msitools osslsigncode
         openssl wine wine64 fonts-wine fonts-liberation2 xvfb xauth xdotool gettext locales)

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

root=$(cd "$(dirname "$0")/.." && pwd)
deps=$root/build/windows-deps
toolchain=$root/cmake/mingw-w64-x86_64.cmake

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

# Unpacks Debian's source of the package $1 into a new folder, $work, and sets
# $source_dir to it; $work is removed when the script ends.
work=
fetch_source() {
    if [ -z "$(apt-cache showsrc "$1" 2>/dev/null)" ]; then
        if ! ls /etc/apt/sources.list.d/elegxoi-deb-src.* >/dev/null 2>&1; then
            add_source_entries
        fi
        as_root apt-get update -q
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # The newest version first, then the others that the archive lists, as a
    # mirror may lack a security update's source for a while.
    local version
    for version in $(apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -rV); do
        if (cd "$work" && apt-get source -q --only-source "$1=$version" >/dev/null); then
            break
        fi
        rm -rf "${work:?}"/*
    done
    source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-*")
    if [ -z "$source_dir" ]; then
        echo "error: apt-get source $1 found no version of its source" >&2
        return 1
    fi
}

# Moves the library built in $work/$1 into $deps/$1 whole, so that an
# interrupted build leaves nothing that looks built.
install_dep() {
    mkdir -p "$deps"
    rm -rf "${deps:?}/$1"
    mv "$work/$1" "$deps/$1"
    rm -rf "$work"
}

build_libjpeg() {
    local jpeg=$deps/libjpeg
    [ -f "$jpeg/lib/libjpeg.a" ] && [ -f "$jpeg/include/jpeglib.h" ] && return 0
    echo "Building libjpeg for MinGW-w64 into $jpeg"
    fetch_source libjpeg-turbo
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
    install_dep libjpeg
}

# expat, the workbooks' XML parser: static, the library alone, found by CMake's
# FindEXPAT as a root of its own.  Without its DTD support, which no workbook
# needs and the command refuses; Debian's patches test XML_DTD as a number,
# which its CMake build defines empty.
build_expat() {
    [ -f "$deps/expat/lib/libexpat.a" ] && [ -f "$deps/expat/include/expat.h" ] && return 0
    echo "Building expat for MinGW-w64 into $deps/expat"
    fetch_source expat
    local tree=$source_dir
    [ -f "$tree/CMakeLists.txt" ] || tree=$source_dir/expat
    cmake -S "$tree" -B "$work/build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$work/expat" \
        -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
        -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF \
        -DEXPAT_DTD=OFF >/dev/null
    cmake --build "$work/build" --target install >/dev/null
    # The library is named as on Linux, whatever the build's suffix for Windows.
    local built
    built=$(find "$work/expat/lib" -maxdepth 1 -name 'libexpat*.a' | head -n 1)
    [ "$built" = "$work/expat/lib/libexpat.a" ] || mv "$built" "$work/expat/lib/libexpat.a"
    rm -rf "$work/expat/lib/cmake" "$work/expat/share"
    install_dep expat
}

# minizip, zlib's zip reader and writer (contrib/minizip, packaged by Debian as
# its own source), against Debian's MinGW-w64 zlib: unzip, zip and their I/O
# layer, the Windows one included, as one static library.
build_minizip() {
    [ -f "$deps/minizip/lib/libminizip.a" ] && [ -f "$deps/minizip/include/minizip/unzip.h" ] &&
        return 0
    echo "Building minizip for MinGW-w64 into $deps/minizip"
    fetch_source minizip
    mkdir -p "$work/minizip/include/minizip" "$work/minizip/lib" "$work/objects"
    local file
    for file in ioapi unzip zip iowin32; do
        x86_64-w64-mingw32-gcc-posix -O2 -c "$source_dir/$file.c" -o "$work/objects/$file.o"
    done
    x86_64-w64-mingw32-ar rcs "$work/minizip/lib/libminizip.a" "$work/objects"/*.o
    cp "$source_dir"/{ioapi.h,unzip.h,zip.h,iowin32.h,crypt.h} "$work/minizip/include/minizip/"
    install_dep minizip
}

# libxlsxwriter, which writes the batch command's reports as workbooks: its
# sources and the tmpfileplus that it comes with, as one static library, against
# Debian's MinGW-w64 zlib and the minizip above, so that the command holds one
# minizip, and without the MD5 code that only pictures need.
build_libxlsxwriter() {
    [ -f "$deps/libxlsxwriter/lib/libxlsxwriter.a" ] &&
        [ -f "$deps/libxlsxwriter/include/xlsxwriter.h" ] && return 0
    echo "Building libxlsxwriter for MinGW-w64 into $deps/libxlsxwriter"
    fetch_source libxlsxwriter
    mkdir -p "$work/libxlsxwriter/lib" "$work/objects"
    local file
    for file in "$source_dir"/src/*.c "$source_dir/third_party/tmpfileplus/tmpfileplus.c"; do
        x86_64-w64-mingw32-gcc-posix -O2 -Wno-char-subscripts -DUSE_SYSTEM_MINIZIP -DUSE_NO_MD5 \
            -DNOCRYPT -DNOUNCRYPT -I"$source_dir/include" -I"$deps/minizip/include" \
            -c "$file" -o "$work/objects/$(basename "$file" .c).o"
    done
    x86_64-w64-mingw32-ar rcs "$work/libxlsxwriter/lib/libxlsxwriter.a" "$work/objects"/*.o
    cp -r "$source_dir/include" "$work/libxlsxwriter/"
    install_dep libxlsxwriter
}

build_libjpeg
build_expat
build_minizip
build_libxlsxwriter
