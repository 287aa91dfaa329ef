# SPDX-License-Identifier: MIT
# Sourced by the tests that hear the program through the Orca screen reader: a virtual X display
# under openbox, with a D-Bus session and the accessibility bus, accessibility turned on as a
# desktop turns it on (org.a11y.Status.IsEnabled), and Orca started, whose words are read from
# the SPEECH OUTPUT lines of its debug log. Everything it starts is stopped at the test's end.
# The sourcing script sets `settings`, the folder of Orca's settings, first; `pids` takes what
# the test starts itself, `work` is the test's own folder, and fail, await, mark and hears are
# for the test.
work=$(mktemp -d)
pids=()
stop() {
    local i killer
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        # A process that does not end on SIGTERM within 5 seconds is killed, so that the end
        # of the test never waits for it.
        (sleep 5 && kill -KILL "${pids[i]}") >/dev/null 2>&1 &
        killer=$!
        wait "${pids[i]}" 2>/dev/null || true
        kill "$killer" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

# Orca, the buses and the program get a home and a runtime folder of their own, and English
# role names ("push button"); the texts of the window stay Greek.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run LC_ALL=C.UTF-8 GSETTINGS_BACKEND=memory
unset LANGUAGE WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# Orca writes its settings back, so it works on a copy. The folder is on Orca's module path,
# which is how it finds the silent speech server named in the settings.
cp -r "$settings" "$work/orca"
log=$work/orca.log
: >"$log"

program_pid=
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
        echo "The program has ended." >&2
    fi
    echo "What Orca said:" >&2
    grep -a 'SPEECH OUTPUT:' "$log" >&2 || true
    local out
    for out in xvfb buses orca; do
        echo "The output of $out:" >&2
        cat "$work/$out.out" >&2 2>/dev/null || true
    done
    exit 1
}

# Polls `command...` every tenth of a second for up to 60 seconds.
await() {
    local _
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The number of lines Orca has logged so far: what it says after an action is looked for after
# this mark.
mark() { wc -l <"$log"; }
said_since() { tail -n "+$(($1 + 1))" "$log" | grep -a "SPEECH OUTPUT: '" | grep -aqF "$2"; }
# hears MARK TEXT [WHEN]: Orca says something that holds TEXT after MARK.
hears() {
    await said_since "$1" "$2" || fail "Orca did not say \"$2\"${3:+ $3}"
    echo "heard \"$2\"${3:+ $3}"
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.out" &
pids+=($!)
await test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY

export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" 2>"$work/buses.out" &
pids+=($!)
bus() { dbus-send --session --print-reply "$@" >/dev/null 2>&1; }
await bus --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId ||
    fail "the D-Bus session did not start"
# Asking whether the name has an owner does not start a second launcher by D-Bus activation.
a11y_bus_runs() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
/usr/libexec/at-spi-bus-launcher --launch-immediately >>"$work/buses.out" 2>&1 &
pids+=($!)
await a11y_bus_runs || fail "at-spi-bus-launcher did not start"
bus --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true ||
    fail "accessibility could not be turned on"

ready=$work/openbox-ready
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
pids+=($!)
await test -e "$ready" || fail "openbox did not start"

orca -u "$work/orca" --debug-file "$log" >"$work/orca.out" 2>&1 &
pids+=($!)
hears 0 "Screen reader on." "as it started"
