#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a finished build tree, checks its contents
# and control data, its licence and manual pages, unpacks it into a scratch
# root and starts the unpacked program on a virtual display until its window
# is shown.  Needs man-db, to render the manual pages as man shows them.
# Usage: deb_test.sh BUILD_DIR SCRATCH_DIR SOURCE_DIR
set -euo pipefail
build=$1 scratch=$2 source=$3
rm -rf "$scratch"
mkdir -p "$scratch"

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack could not build the package"; }
debs=("$scratch"/elegxoi_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one elegxoi_*.deb in $scratch"
deb=${debs[0]}
echo "package: $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/elegxoi \
            ./usr/bin/elegxoi-check \
            ./usr/libexec/elegxoi/elegxoi-table \
            ./usr/share/man/man1/elegxoi.1.gz \
            ./usr/share/man/man1/elegxoi-check.1.gz \
            ./usr/share/man/el/man1/elegxoi.1.gz \
            ./usr/share/man/el/man1/elegxoi-check.1.gz \
            ./usr/share/doc/elegxoi/copyright \
            ./usr/share/doc/elegxoi/changelog.gz \
            ./usr/share/locale/el/LC_MESSAGES/elegxoi-check.mo \
            ./usr/share/applications/gr.elegxoi.Elegxoi.desktop \
            ./usr/share/metainfo/gr.elegxoi.Elegxoi.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/gr.elegxoi.Elegxoi.png \
            ./usr/share/icons/hicolor/scalable/apps/gr.elegxoi.Elegxoi.svg; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing but the programs (the table form's in libexec), their manual pages, the batch command's catalogue and the desktop
# files: no libraries, headers or tests.
unexpected=$(grep -vE '^\./(usr/?|usr/bin/?|usr/bin/elegxoi(-check)?|usr/libexec(/elegxoi(/elegxoi-table)?)?/?|usr/share/?|usr/share/(applications|metainfo|icons|locale|man)(/.*)?|usr/share/doc(/.*)?)$' <<<"$contents" || true)
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"

[ "$(dpkg-deb -f "$deb" Package)" = elegxoi ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "wrong architecture"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended=$(sed 's/, /\n/g' <<<"$depends" | awk '{print $1}')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
           libjpeg62-turbo fonts-liberation2; do
    grep -qxF "$lib" <<<"$depended" || fail "Depends lacks $lib"
done
# The form is compiled in: no form loader, nor the OpenGL libraries it would bring.
for lib in libqt6uitools6 libqt6opengl6 libqt6openglwidgets6; do
    ! grep -qxF "$lib" <<<"$depended" || fail "Depends names $lib"
done

root=$scratch/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/gr.elegxoi.Elegxoi.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/gr.elegxoi.Elegxoi.metainfo.xml"
[ "$(stat -c %a "$root/usr/bin/elegxoi")" = 755 ] || fail "the program is not executable"

# The unpacked batch command must run by itself, without a display.
[ "$(printf '123456783\n123456784\n' | env -u DISPLAY "$root/usr/bin/elegxoi-check" afm 2>/dev/null)" \
    = "-:2: ΛΑΘΟΣ" ] || fail "the unpacked elegxoi-check did not judge its input"
# It finds its Greek catalogue beside its folder. LANGUAGE picks Greek without a Greek locale.
LC_ALL=C.UTF-8 LANGUAGE=el "$root/usr/bin/elegxoi-check" --help | head -n 1 | grep -q '^Χρήση: ' ||
    fail "the unpacked elegxoi-check does not speak Greek"

# Each manual page is gzipped, and renders without a warning; the Greek ones in Greek, and with
# the name and description that whatis and apropos show.
command -v man >/dev/null && command -v lexgrog >/dev/null || fail "man-db is not installed"
for page in "$root"/usr/share/man/{,el/}man1/elegxoi{,-check}.1.gz; do
    gzip -t "$page" || fail "$page is not gzipped"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
    lexgrog "$page" >/dev/null || fail "whatis cannot read the name of $page"
done
for page in "$root"/usr/share/man/el/man1/elegxoi{,-check}.1.gz; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^ΠΕΡΙΓΡΑΦΗ$' ||
        fail "$page shows no ΠΕΡΙΓΡΑΦΗ section"
done

# The copyright file is machine-readable and names the MIT licence, with the text of LICENSE, for
# every file, and libxlsxwriter's BSD licence beside it; AppStream names the MIT licence.
doc=$root/usr/share/doc/elegxoi
[ "$(head -n 1 "$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'Files: \*' "$doc/copyright" || fail "the copyright file does not cover every file"
licences=$(sed -n 's/^License: *//p' "$doc/copyright" | sort -u)
[ "$licences" = "$(printf '%s\n' BSD-2-Clause MIT)" ] ||
    fail "the copyright file names licences other than MIT and BSD-2-Clause: $licences"
# The standalone licence paragraph (the one that begins with its License field), without its
# leading blanks and with " ." as an empty line.
licence_text=$(awk -v RS= '/^License: MIT\n/' "$doc/copyright" | sed -n '/^ /{s/^ //;s/^\.$//;p}')
[ "$licence_text" = "$(sed -n '/^Permission/,$p' "$source/LICENSE")" ] ||
    fail "the copyright file's licence text differs from LICENSE"
grep -qF 'Copyright (c) 2026 the elegxoi developers' "$source/LICENSE" ||
    fail "LICENSE names another copyright holder"
grep -qx 'Copyright: 2026 the elegxoi developers' "$doc/copyright" ||
    fail "the copyright file names another copyright holder"
grep -qF '<project_license>MIT</project_license>' \
    "$root/usr/share/metainfo/gr.elegxoi.Elegxoi.metainfo.xml" ||
    fail "AppStream names another licence than MIT"

# The changelog is gzipped without a name or time in its header, so that the package is
# reproducible, and its latest entry is this version's, by the package's maintainer.
gzip -t "$doc/changelog.gz" || fail "the changelog is not gzipped"
[ "$(od -An -tu1 -j3 -N5 "$doc/changelog.gz" | tr -s ' ')" = " 0 0 0 0 0" ] ||
    fail "the changelog's gzip header holds a name or a time"
zcat "$doc/changelog.gz" >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
    fail "the changelog's latest entry is not for version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
    fail "the changelog's latest entry is not by the package's maintainer"

# The unpacked program must start by itself and show its window.
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" bash -c '
    "$1" & pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    timeout 60 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
' _ "$root/usr/bin/elegxoi" || fail "the unpacked program showed no window"
echo "the unpacked program showed its window"
