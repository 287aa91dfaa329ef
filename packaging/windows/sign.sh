#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signs Windows programs and installers in place with osslsigncode: Authenticode over SHA-256,
# with the certificate's chain and, when asked, a timestamp from an RFC 3161 server.
# Usage: sign.sh [--password-file FILE | --password-variable NAME] [--timestamp URL]
#                CERTIFICATE KEY FILE...
# The key's password, when it has one, comes from FILE or from the environment variable NAME,
# and reaches osslsigncode from that file or through a pipe: never on a command line, nor in a
# file of the build's own.
set -euo pipefail
password_file= password_variable= options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --password-file) password_file=$2; shift 2 ;;
        --password-variable) password_variable=$2; shift 2 ;;
        --timestamp) options+=(-ts "$2"); shift 2 ;;
        *) break ;;
    esac
done
if [ $# -lt 3 ]; then
    echo "usage: $0 [--password-file FILE | --password-variable NAME] [--timestamp URL]" \
         "CERTIFICATE KEY FILE..." >&2
    exit 64
fi
certificate=$1 key=$2
shift 2
options+=(-h sha256 -n "Έλεγχοι στοιχείων" -certs "$certificate" -key "$key")
if [ -n "$password_variable" ] && [ -z "${!password_variable+set}" ]; then
    echo "$0: the environment variable $password_variable, the key's password, is not set" >&2
    exit 1
fi
# Signs FILE into FILE.signed with osslsigncode, the password read as asked; Debian 12's
# osslsigncode takes no "-" for standard input, but reads /dev/stdin as a file.
sign_one() { # FILE
    if [ -n "$password_file" ]; then
        osslsigncode sign "${options[@]}" -readpass "$password_file" -in "$1" -out "$1.signed"
    elif [ -n "$password_variable" ]; then
        printf '%s' "${!password_variable}" |
            osslsigncode sign "${options[@]}" -readpass /dev/stdin -in "$1" -out "$1.signed"
    else
        osslsigncode sign "${options[@]}" -in "$1" -out "$1.signed"
    fi
}
for file in "$@"; do
    rm -f "$file.signed"
    if ! out=$(sign_one "$file" 2>&1); then
        rm -f "$file.signed"
        echo "$0: osslsigncode could not sign $file:" >&2
        echo "$out" >&2
        exit 1
    fi
    mv "$file.signed" "$file"
done
