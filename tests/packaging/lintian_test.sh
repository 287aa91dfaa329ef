#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs lintian on the Debian package, installing lintian when it is missing,
# and fails on any error or warning that it reports.
# Usage: lintian_test.sh PACKAGE.deb
set -euo pipefail
if ! command -v lintian >/dev/null; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends lintian
fi
lintian --version
lintian --fail-on error,warning "$1"
echo "lintian found no error and no warning in $1"
