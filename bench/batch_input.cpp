// SPDX-License-Identifier: MIT
// Writes COUNT well-formed AFMs or IBANs (without "GR"), one per line, for bench/batch.sh; or a
// table of COUNT rows as a Greek spreadsheet saves it, in UTF-8 with ';', of about 110 bytes
// each, whose columns ΑΦΜ, ΑΜΚΑ and IBAN hold well-formed numbers, the IBAN with its "GR".
// Usage: batch_input afm|iban|table COUNT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "checks/checks.h"

namespace {

std::string RandomDigits(std::mt19937_64& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits.push_back(static_cast<char>('0' + random() % 10));
    }
    return digits;
}

std::string Afm(std::mt19937_64& random) {
    std::string afm = RandomDigits(random, 8);
    int sum = 0;
    for (const char digit : afm) {
        sum = 2 * (sum + (digit - '0'));
    }
    afm.push_back(static_cast<char>('0' + sum % 11 % 10));
    return afm;
}

std::string Iban(std::mt19937_64& random) {
    const std::string account = RandomDigits(random, 23);
    // The check digits make account, "1627" and themselves leave 1 modulo 97.
    int remainder = 0;
    for (const char digit : account + "162700") {
        remainder = (remainder * 10 + (digit - '0')) % 97;
    }
    const int check = 98 - remainder;
    return std::string{static_cast<char>('0' + check / 10), static_cast<char>('0' + check % 10)} +
           account;
}

std::string Amka(std::mt19937_64& random) {
    const int day = 1 + static_cast<int>(random() % 28);
    const int month = 1 + static_cast<int>(random() % 12);
    std::string amka = std::to_string(100 + day).substr(1) + std::to_string(100 + month).substr(1) +
                       RandomDigits(random, 6);
    // The Luhn check digit: every second digit from the right of the whole number doubled.
    int sum = 0;
    for (std::size_t i = 0; i < amka.size(); ++i) {
        int digit = amka[amka.size() - 1 - i] - '0';
        if (i % 2 == 0) {
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        }
        sum += digit;
    }
    amka.push_back(static_cast<char>('0' + (10 - sum % 10) % 10));
    return amka;
}

// A row of the table: a surname, a name, the three numbers and a town.
std::string Row(std::mt19937_64& random) {
    static const char* const kSurnames[] = {"Παπαδόπουλος", "Γεωργίου", "Νικολάου", "Οικονόμου"};
    static const char* const kNames[] = {"Γιώργος", "Μαρία", "Ελένη", "Κώστας"};
    static const char* const kTowns[] = {"Αθήνα", "Θεσσαλονίκη", "Πάτρα", "Ηράκλειο"};
    return std::string(kSurnames[random() % 4]) + ";" + kNames[random() % 4] + ";" + Afm(random) +
           ";" + Amka(random) + ";GR" + Iban(random) + ";" + kTowns[random() % 4];
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view kind = argc == 3 ? argv[1] : "";
    if (kind != "afm" && kind != "iban" && kind != "table") {
        std::fputs("usage: batch_input afm|iban|table COUNT\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    std::mt19937_64 random(11);
    if (kind == "table") {
        std::fputs("Επώνυμο;Όνομα;ΑΦΜ;ΑΜΚΑ;IBAN;Πόλη\r\n", stdout);
        for (long i = 0; i < count; ++i) {
            std::fputs((Row(random) + "\r\n").c_str(), stdout);
        }
        return 0;
    }
    for (long i = 0; i < count; ++i) {
        const std::string text = kind == "afm" ? Afm(random) : Iban(random);
        if (!(kind == "afm" ? checks::CheckAfm(text) : checks::CheckIban(text))) {
            std::fprintf(stderr, "batch_input: made a wrong %s: %s\n", argv[1], text.c_str());
            return 1;
        }
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
