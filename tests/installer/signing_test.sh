#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signing the Windows files: built without a certificate, the window, the batch command and the
# installer carry no signature; signed by sign.sh, as the build signs them when given a
# certificate, with a throw-away self-signed certificate whose key has a password, read from a
# file or from the environment, each verifies under that certificate with a SHA-256 digest, and
# the signed command still runs. A wrong password signs nothing and fails, and a signature that
# fails halfway leaves the file as it was, with no partial output beside it.
# Usage: signing_test.sh SIGN_SH WINE_SH PREFIX VERSION FILE...
set -euo pipefail
sign_sh=$1 wine_sh=$2 prefix=$3 version=$4
shift 4
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A password of spaces and quotes, as a shell could mangle it.
password='a "throw-away" pass phrase'
printf '%s' "$password" >"$work/password"
openssl req -x509 -newkey rsa:2048 -sha256 -days 1 -subj "/CN=elegxoi signing test" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/certificate.pem" \
    -passout "file:$work/password" 2>/dev/null

# Told of a certificate to trust, as without one osslsigncode looks for the system's own
# authorities and, where none are installed, stops before it looks for a signature.
for file in "$@"; do
    if out=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$file" 2>&1); then
        fail "$file is signed in a build without a certificate:"$'\n'"$out"
    fi
    grep -Eq 'No signature found|has no signature' <<<"$out" || fail "$file: osslsigncode says"$'\n'"$out"
done
mkdir "$work/signed"
cp "$@" "$work/signed/"
signed=("$work"/signed/*)

# Signs FILE... by sign.sh with the key's password read as ARGUMENTS say.
sign() { # ARGUMENT... -- FILE...
    local options=()
    while [ "$1" != -- ]; do options+=("$1"); shift; done
    shift
    "$sign_sh" "${options[@]}" "$work/certificate.pem" "$work/key.pem" "$@"
}
printf 'wrong' >"$work/wrong"
first=${signed[0]}
if sign --password-file "$work/wrong" -- "$first" >/dev/null 2>&1; then
    fail "a wrong password signed $first"
fi
osslsigncode verify -CAfile "$work/certificate.pem" -in "$first" >/dev/null 2>&1 && fail "a wrong password left $first signed"
[ ! -e "$first.signed" ] || fail "a wrong password left $first.signed behind"

# osslsigncode failing after it has written part of its output, as one stopped halfway may: the
# real one writes nothing when the password is wrong, nor when no timestamp server answers, so a
# stand-in on PATH, for this call alone, writes part of the output file and fails. sign.sh
# passes the failure on, shows osslsigncode's words, and leaves no partial file and the file as
# it was.
mkdir "$work/failing"
cat >"$work/failing/osslsigncode" <<'STAND_IN'
#!/bin/sh
while [ $# -gt 0 ]; do
    case "$1" in
        -in) in=$2; shift ;;
        -out) out=$2; shift ;;
    esac
    shift
done
head -c 4096 "$in" >"$out"
echo "stand-in: timestamping failed halfway" >&2
exit 1
STAND_IN
chmod +x "$work/failing/osslsigncode"
cp "$first" "$work/before"
if out=$(PATH="$work/failing:$PATH" "$sign_sh" --password-file "$work/password" \
        "$work/certificate.pem" "$work/key.pem" "$first" 2>&1); then
    fail "sign.sh succeeded where osslsigncode failed:"$'\n'"$out"
fi
grep -q 'stand-in: timestamping failed halfway' <<<"$out" ||
    fail "sign.sh hid osslsigncode's words:"$'\n'"$out"
[ ! -e "$first.signed" ] || fail "a failed signature left $first.signed behind"
cmp -s "$first" "$work/before" || fail "a failed signature changed $first"

sign --password-file "$work/password" -- "${signed[@]:0:${#signed[@]}-1}"
SIGNING_TEST_PASSWORD=$password sign --password-variable SIGNING_TEST_PASSWORD -- "${signed[-1]}"
for file in "${signed[@]}"; do
    out=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$file" 2>&1) ||
        fail "$(basename "$file") does not verify:"$'\n'"$out"
    grep -q 'Subject: /CN=elegxoi signing test' <<<"$out" &&
        grep -q 'Message digest algorithm *: SHA256' <<<"$out" ||
        fail "$(basename "$file") is not signed as asked:"$'\n'"$out"
done

command=$(printf '%s\n' "${signed[@]}" | grep 'elegxoi-check\.exe$') || fail "no batch command given"
out=$("$wine_sh" --prefix "$prefix" "$command" --version)
[ "${out%$'\r'}" = "elegxoi-check $version" ] || fail "the signed command printed: $out"
echo "unsigned as built, signed and verified: ${signed[*]##*/}"
