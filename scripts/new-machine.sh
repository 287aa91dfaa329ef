#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs COMMAND as root on a new minimal Debian 12 machine: a fresh minbase root
# made by mmdebstrap, into which the committed main branch is cloned.  What was
# installed on this machine by hand is not there, so a command that passes here
# passes on any new machine.  The root is always unmounted and removed on exit.
#
# Usage: scripts/new-machine.sh [COMMAND]      (default: ./run.sh && ./test.sh)
# The made root is cached as a tarball in $ELEGXOI_ROOT_CACHE (default
# /var/cache/elegxoi/new-machine) and made anew when it is a week old.
set -euo pipefail
command=${1:-./run.sh && ./test.sh}
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
cache=${ELEGXOI_ROOT_CACHE:-/var/cache/elegxoi/new-machine}
tarball=$cache/bookworm-minbase.tar
mirror=http://deb.debian.org/debian
sources=("deb $mirror bookworm main"
         "deb $mirror bookworm-updates main"
         "deb http://deb.debian.org/debian-security bookworm-security main")
retry_wait=30

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=ELEGXOI_ROOT_CACHE "$0" "$@"
fi

# Runs "$@"; when it fails, waits and runs it once more, so that one hiccup of
# the package mirror does not fail the run.  A second failure is final.
retry_once() {
    "$@" && return 0
    echo "new-machine: '$1' failed; trying once more in $retry_wait s" >&2
    sleep "$retry_wait"
    "$@"
}

if ! command -v mmdebstrap >/dev/null; then
    echo "new-machine: installing mmdebstrap"
    export DEBIAN_FRONTEND=noninteractive
    retry_once apt-get update -q
    retry_once apt-get install -y -q --no-install-recommends mmdebstrap
fi

commit=$(git -C "$repo" rev-parse --verify main)
echo "new-machine: testing the committed main branch, $(git -C "$repo" log -1 --format='%h %s' main)"
echo "new-machine: uncommitted changes and other branches are not part of this run"

if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    echo "new-machine: making a minimal Debian 12 root (cached in $cache)"
    mkdir -p "$cache"
    retry_once mmdebstrap --quiet --variant=minbase bookworm "$cache/making.tar" "${sources[@]}"
    mv "$cache/making.tar" "$tarball"
fi

root=$(mktemp -d /var/tmp/elegxoi-new-machine.XXXXXX)
mounts=()
cleanup() {
    # A process left running in the root (a virtual display, say) would keep
    # its mounts busy.
    local proc
    for proc in /proc/[0-9]*; do
        if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
            kill -9 "${proc#/proc/}" 2>/dev/null || true
        fi
    done
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" || true
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

tar -xf "$tarball" -C "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# apt waits a little and tries a failed download once more.
echo 'Acquire::Retries "1";' >"$root/etc/apt/apt.conf.d/80retry-once"
git clone --quiet --no-hardlinks --branch main "$repo" "$root/root/elegxoi"
git -C "$root/root/elegxoi" checkout --quiet "$commit"

mount_in() { # TARGET MOUNT-ARGS...
    local target=$root/$1
    shift
    mount "$@" "$target"
    mounts+=("$target")
}
mount_in proc -t proc proc
mount_in sys --rbind /sys
mount_in dev --rbind /dev
mount_in tmp -t tmpfs tmpfs

status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/elegxoi && $command" </dev/null || status=$?
echo "new-machine: the command exited with status $status"
exit "$status"
