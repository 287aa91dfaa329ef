#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under wine's msiexec, in a wine prefix of the test's own, made afresh:
# a silent install puts both programs, the licence and the read-me in Program Files\Elegxoi,
# the Greek shortcut in the Start menu, the entry among installed programs with its version,
# publisher and icon, and the folder on the system PATH; the installed command judges, found
# by the PATH too, the file manager's verb that checks a table is on .csv, .xlsx and .ods, and
# the installed window opens, also by the verb's command (WINDOW_TEST, the window's own test,
# run on it); a silent removal leaves none of it behind. Installed again, it is replaced by a
# later version of the package (LATER_MSI, of version LATER_VERSION), which is removed as cleanly.
# Usage: installer_test.sh MSI PREFIX VERSION PUBLISHER WINE_SH WINDOW_TEST LATER_MSI LATER_VERSION
set -euo pipefail
msi=$1 prefix=$2 version=$3 publisher=$4 wine_sh=$5 window_test=$6 later_msi=$7 later_version=$8
# wine names files of this machine in the locale's character set, which must hold the
# shortcut's Greek name: without a locale (C, as on a new machine) it would not.
export LC_CTYPE=C.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }
wine_in() { "$wine_sh" --prefix "$prefix" "$@"; }
# Windows' name of a file of this machine, on wine's drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# A registry key's values as UTF-8 text, or nothing when there is no such key.
key() {
    rm -f "$prefix.reg"
    wine_in reg export "$1" "$(windows_path "$prefix.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$prefix.reg" | tr -d '\r'
}
# The system's PATH, which the registry holds in hexadecimal as it expands other variables.
system_path() {
    wine_in reg query "$environment" /v PATH | tr -d '\r' | sed -n 's/^ *PATH *REG_EXPAND_SZ *//p'
}

name="Έλεγχοι στοιχείων"
folder=$prefix/drive_c/Program\ Files/Elegxoi
# The shortcut goes to the Start menu of all users on Windows; wine's msiexec puts it in the
# installing user's.
shortcuts=("$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
           "$prefix/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$name.lnk")
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'

# A fresh prefix, without the server that a run before may have left.
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -rf "$prefix"

wine_in msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i ended with status $?"
for file in elegxoi.exe elegxoi-check.exe LICENSE.txt README.txt; do
    [ -f "$folder/$file" ] || fail "$file is not installed in Program Files\\Elegxoi"
done
[ -f "${shortcuts[0]}" ] || [ -f "${shortcuts[1]}" ] || fail "no Start-menu shortcut '$name'"
entry=$(key "$uninstall")
for value in "\"DisplayName\"=\"$name (Elegxoi)\"" "\"DisplayVersion\"=\"$version\"" \
             "\"Publisher\"=\"$publisher\""; do
    grep -qxF "$value" <<<"$entry" || fail "no $value among the installed programs:"$'\n'"$entry"
done
grep -q '^"ProductIcon"=.*mainicon' <<<"$(key 'HKLM\Software\Classes\Installer\Products')" ||
    fail "the installed program has no icon"
path=$(system_path)
[[ $path == *';C:\Program Files\Elegxoi\' ]] || fail "the folder is not at the end of the PATH: $path"

status=0
out=$(wine_in 'C:\Program Files\Elegxoi\elegxoi-check.exe' afm --all 2>&1 <<<$'123456783\n123456784') ||
    status=$?
[ "$status: $out" = "1: -:1: ΣΩΣΤΟ
-:2: ΛΑΘΟΣ
2 texts: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors" ] || fail "the installed command printed"$'\n'"$out"$'\n'"status $status"
version_out=$(wine_in cmd /c elegxoi-check --version)
[ "${version_out%$'\r'}" = "elegxoi-check $version" ] ||
    fail "elegxoi-check is not found by the PATH: $version_out"
# The file manager's verb on each table type, in Greek, whose command the window's test runs.
verb_key() {
    printf 'HKLM\\Software\\Classes\\SystemFileAssociations\\.%s\\shell\\gr.elegxoi.check' "$1"
}
command='"C:\Program Files\Elegxoi\elegxoi.exe" "%1"'
for type in csv xlsx ods; do
    verb=$(key "$(verb_key "$type")")
    grep -qxF '@="Έλεγχος ΑΦΜ, ΑΜΚΑ, IBAN"' <<<"$verb" ||
        fail "no verb «Έλεγχος ΑΦΜ, ΑΜΚΑ, IBAN» on .$type:"$'\n'"$verb"
    # The command as the registry's export escapes it.
    escaped=${command//\\/\\\\}
    grep -qxF "@=\"${escaped//\"/\\\"}\"" <<<"$verb" || fail "the verb on .$type runs:"$'\n'"$verb"
done
wine_in --desktop 1280x1024 "$window_test" 'C:\Program Files\Elegxoi\elegxoi.exe' 96 "$command" ||
    fail "the installed window's test failed"

# Removes the package MSI and checks that nothing of it is left.
remove() {
    wine_in msiexec /x "$(windows_path "$1")" /qn || fail "msiexec /x ended with status $?"
    [ ! -e "$folder" ] || fail "Program Files\\Elegxoi is left: $(ls -A "$folder")"
    [ ! -e "${shortcuts[0]}" ] && [ ! -e "${shortcuts[1]}" ] || fail "the shortcut is left"
    ! grep -q Elegxoi <<<"$(key "$uninstall")" || fail "the entry among installed programs is left"
    [ -z "$(key 'HKLM\Software\Elegxoi')" ] || fail "the shortcut's registry value is left"
    for type in csv xlsx ods; do
        [ -z "$(key "$(verb_key "$type")")" ] || fail "the verb on .$type is left"
    done
    path=$(system_path)
    [[ $path != *Elegxoi* ]] || fail "the folder is left on the PATH: $path"
}
remove "$msi"

wine_in msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i ended with status $?"
wine_in msiexec /i "$(windows_path "$later_msi")" /qn || fail "msiexec /i of the later version: $?"
entry=$(key "$uninstall")
[ "$(grep -c '^"DisplayName"=.*Elegxoi' <<<"$entry")" -eq 1 ] &&
    grep -qxF "\"DisplayVersion\"=\"$later_version\"" <<<"$entry" ||
    fail "the later version did not replace the earlier among installed programs:"$'\n'"$entry"
path=$(system_path)
[[ $path == *';C:\Program Files\Elegxoi\' && $path != *Elegxoi*Elegxoi* ]] ||
    fail "the PATH does not hold the folder once: $path"
# Run from its folder: wine's msiexec leaves the separator of a PATH entry that it takes away,
# and wine's cmd searches no further than an empty entry.
version_out=$(wine_in 'C:\Program Files\Elegxoi\elegxoi-check.exe' --version)
[ "$version_out" = "elegxoi-check $version" ] || fail "after the upgrade: $version_out"
remove "$later_msi"
echo "installed, run, replaced by a later version and removed"
