#!/usr/bin/env bash
# Builds the Debian package from a finished build tree, checks its contents
# and control data, unpacks it into a scratch root and starts the unpacked
# program on a virtual display until its window is shown.
# Usage: deb_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1 scratch=$2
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
            ./usr/share/man/man1/elegxoi.1.gz \
            ./usr/share/man/man1/elegxoi-check.1.gz \
            ./usr/share/applications/gr.elegxoi.Elegxoi.desktop \
            ./usr/share/metainfo/gr.elegxoi.Elegxoi.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/gr.elegxoi.Elegxoi.png \
            ./usr/share/icons/hicolor/scalable/apps/gr.elegxoi.Elegxoi.svg; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing but the programs, their manual pages and the desktop files: no libraries, headers or
# tests.
unexpected=$(grep -vE '^\./(usr/?|usr/bin/?|usr/bin/elegxoi(-check)?|usr/share/?|usr/share/(applications|metainfo|icons|man)(/.*)?|usr/share/doc(/.*)?)$' <<<"$contents" || true)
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
gzip -t "$root/usr/share/man/man1/elegxoi.1.gz" "$root/usr/share/man/man1/elegxoi-check.1.gz" ||
    fail "a manual page is not gzipped"

# The unpacked program must start by itself and show its window.
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" bash -c '
    "$1" & pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    timeout 60 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
' _ "$root/usr/bin/elegxoi" || fail "the unpacked program showed no window"
echo "the unpacked program showed its window"
