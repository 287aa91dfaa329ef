#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian package as a user would, without the packages it only
# recommends, starts the installed program on a virtual display and checks,
# on a screenshot of its window, that its labels fit with the fonts that the
# package brought: no label reaches past the window's right edge, and the
# word-wrapped instructions take two lines, clear of the edit box below; and that a table given
# to it is checked.
# Meant for a new machine (scripts/new-machine.sh); needs root or sudo.
# Usage: installed_test.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_install() {
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "$@"
}

apt_install "$deb"
# The package holds the font: the font is installed with it, and dpkg refuses to remove the font
# because the installed package depends on it, which shows it on a machine that had the font
# before too.
installed fonts-liberation2 || fail "installing the package brought no fonts-liberation2"
removal=$("${sudo[@]}" env LC_ALL=C dpkg --dry-run --remove fonts-liberation2 2>&1) &&
    fail "dpkg would remove fonts-liberation2 from under the installed package"
grep -Eq '^ elegxoi(:[^ ]+)? depends on fonts-liberation2([ .;]|$)' <<<"$removal" ||
    fail "the installed package does not hold fonts-liberation2:"$'\n'"$removal"
fc-match -f '%{family}\n' Arial | grep -q '^Liberation Sans' ||
    fail "Arial does not resolve to Liberation Sans: $(fc-match Arial)"

# The test's own tools come after the check above, so they cannot supply the font.
apt_install xvfb xauth xdotool imagemagick

shot=$work/window.png
# Prints the bounding box "W H X Y" of what differs from the background in a
# band of the window, or nothing when the band is empty.
ink() { # X Y W H
    convert "$shot" -crop "$3x$4+$1+$2" +repage -fuzz 25% -format '%@' info: 2>/dev/null |
        sed -nE 's/^([1-9][0-9]*)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/p'
}
export XDG_RUNTIME_DIR=$work
# Taken once the window has painted its text: Qt paints the whole window at once, so the
# instructions' band holding ink means every label is drawn. The script on the virtual display
# gets ink's definition with it.
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" bash -c "$(declare -f ink)"'
    /usr/bin/elegxoi & pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    for _ in $(seq 600); do
        import -window "$window" "$1" && [ -n "$(shot=$1 ink 56 60 330 26)" ] && exit 0
        sleep 0.1
    done
    exit 1
' _ "$shot" || fail "the installed program showed no window with its text"
echo "the installed program showed its window"

width=$(identify -format '%w' "$shot")
check_right_edge() { # NAME X Y HEIGHT
    local box w x
    box=$(ink "$2" "$3" $((width - $2)) "$4")
    [ -n "$box" ] || fail "$1 shows no text"
    read -r w _ x _ <<<"$box"
    echo "$1: text from x=$(($2 + x)) to x=$(($2 + x + w)) in a window $width wide"
    [ $(($2 + x + w)) -le $((width - 4)) ] || fail "$1 runs past the window's right edge"
}
check_right_edge Label2 0 32 14
check_right_edge Label4 300 250 14 # right of the exit sign

# Label3 starts at y=60; two lines of 13 pixels end by y=86, and the edit box
# begins at y=96.  A third line would fall into the rows between.
[ -n "$(ink 56 60 330 26)" ] || fail "Label3 shows no text"
gap=$(ink 40 88 400 7)
[ -z "$gap" ] || fail "Label3 takes more than two lines: text at y=88..94 ($gap)"
echo "Label3 takes two lines"

# A table opened with the installed program is checked by the table form's own program, which
# it finds where the package puts it: the report appears beside the table.
printf '%s\n' 'ΑΦΜ' '123456783' >"$work/payroll.csv"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" bash -c '
    /usr/bin/elegxoi "$1" & pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    for _ in $(seq 600); do
        [ -s "${1%.csv} - έλεγχος.xlsx" ] && exit 0
        kill -0 "$pid" 2>/dev/null || exit 1
        sleep 0.1
    done
    exit 1
' _ "$work/payroll.csv" || fail "the installed program wrote no report of a table it was given"
echo "the installed program checked a table it was given, in its table form"
