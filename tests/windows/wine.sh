#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under 64-bit wine and exits with the program's status.
# Usage: wine.sh --prefix DIR [--desktop WIDTHxHEIGHT] [--dpi DPI] PROGRAM [ARGUMENT...]
#
# DIR is made a wine prefix on first use and then shared by every program run in it, at the
# same time too.  Without --desktop the program runs with no display, as a console program
# needs none.  With it, the program runs on a virtual X display in a wine desktop of that
# size, where wine draws the windows' frames and title bars itself as no window manager
# does; --dpi sets Windows' font resolution there (96 unless told; 192 is 200 %).  Such
# runs set the prefix's resolution and the desktop that its programs go to, so they take
# turns (in ctest, by the RESOURCE_LOCK x_server of every test that starts an X server).
set -euo pipefail
prefix= desktop= dpi=96 inside=
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) prefix=$2; shift 2 ;;
        --desktop) desktop=$2; shift 2 ;;
        --dpi) dpi=$2; shift 2 ;;
        --inside) inside=1; shift ;;
        *) break ;;
    esac
done
if [ -z "$prefix" ] || [ $# -eq 0 ]; then
    echo "usage: $0 --prefix DIR [--desktop WIDTHxHEIGHT] [--dpi DPI] PROGRAM [ARGUMENT...]" >&2
    exit 64
fi

WINEPREFIX=$(realpath -m "$prefix")
export WINEPREFIX WINEARCH=win64
# wine names the files of this machine in the character set of the locale, which must be UTF-8
# for a name outside ASCII ("payroll - έλεγχος.xlsx") to be one file to every program and call:
# in the C locale, as on a new machine, it is not. The language stays the locale's.
case ${LC_ALL:-${LC_CTYPE:-${LANG:-}}} in
    *.UTF-8 | *.utf8) ;;
    *) if [ -z "${LC_ALL:-}" ]; then
           export LC_CTYPE=C.UTF-8
       elif [ "$LC_ALL" = C ] || [ "$LC_ALL" = POSIX ]; then
           export LC_ALL=C.UTF-8
       fi ;;
esac
# wine's own messages only when asked for, as they would bury the program's.
export WINEDEBUG=${WINEDEBUG:--all}
# Without .NET and HTML engines, which wine would otherwise offer to download on setting up
# or updating the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

reg_add() { # KEY NAME TYPE DATA
    wine reg add "$1" /v "$2" /t "$3" /d "$4" /f
}

make_prefix() {
    local log=$WINEPREFIX.log
    # What an interrupted making left, with the server that may still hold it.
    if [ -e "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    # The window's layout relies on Arial's metrics, which Liberation Sans keeps, with its
    # Greek; wine's crash dialog would wait for a click that never comes; and the programs go
    # to the desktop named elegxoi, which a run with --desktop opens.
    if ! { wineboot --init &&
           reg_add 'HKCU\Software\Wine\Fonts\Replacements' Arial REG_SZ 'Liberation Sans' &&
           reg_add 'HKCU\Software\Wine\Fonts\Replacements' 'MS Sans Serif' REG_SZ 'Liberation Sans' &&
           reg_add 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0 &&
           reg_add 'HKCU\Software\Wine\Explorer' Desktop REG_SZ elegxoi &&
           reg_add 'HKCU\Software\Wine\Explorer\Desktops' elegxoi REG_SZ 1280x1024
         } >"$log" 2>&1; then
        cat "$log" >&2
        echo "$0: could not make the wine prefix $WINEPREFIX" >&2
        exit 1
    fi
    # The caption buttons are drawn in Marlett, which wine does not find in fonts-wine.
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    touch "$WINEPREFIX/.made"
}

if [ -z "$inside" ] && [ ! -e "$WINEPREFIX/.made" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Made once, by whichever run comes first; the others wait for it.  wine's server and the
    # processes it starts outlive the making, so they are not handed the lock.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    [ -e "$WINEPREFIX/.made" ] || make_prefix 9>&-
    exec 9>&-
fi

# The server stays up a while after the last program, with the processes that it starts for
# each session, rather than starting and ending around every program: else half a second more
# for each, and a program may connect as the server ends.  Status 2 says that one runs already.
# Started apart from the program, and its session by a program of no output, so that none of
# what stays up holds the program's output: ctest waits for every holder of a test's output.
if wineserver -p30 </dev/null >/dev/null 2>&1; then
    wine cmd /c exit </dev/null >/dev/null 2>&1
elif [ $? -ne 2 ]; then
    echo "$0: wine's server did not start" >&2
    exit 1
fi

if [ -z "$desktop" ]; then
    unset DISPLAY WAYLAND_DISPLAY
    exec wine "$@"
fi
if [ -z "$inside" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 ${desktop}x24" \
        "$0" --prefix "$prefix" --desktop "$desktop" --dpi "$dpi" --inside "$@"
fi
# A desktop of this run's own: one that a run ended early left behind, on its display since gone,
# would take the program's windows.
name=elegxoi-$$
reg_add 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi" >/dev/null
reg_add 'HKCU\Software\Wine\Explorer' Desktop REG_SZ "$name" >/dev/null
wine explorer "/desktop=$name,$desktop" >/dev/null 2>&1 &
explorer=$!
trap 'kill "$explorer" 2>/dev/null || true
      reg_add "HKCU\Software\Wine\Explorer" Desktop REG_SZ elegxoi >/dev/null' EXIT
title="^$name - Wine desktop\$"
if ! timeout 60 xdotool search --sync --name "$title" >/dev/null; then
    echo "$0: wine's desktop did not open" >&2
    exit 1
fi
status=0
wine "$@" || status=$?
# The process that draws the desktop outlives its programs, and would complain when its display
# goes; it is ended first, and waited for (a zombie counts as ended).
if owner=$(xdotool search --name "$title" getwindowpid 2>/dev/null); then
    kill "$owner" 2>/dev/null || true
    for _ in $(seq 100); do
        state=$(ps -o stat= -p "$owner") || break
        [[ $state == Z* ]] && break
        sleep 0.05
    done
fi
exit "$status"
