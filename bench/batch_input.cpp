// SPDX-License-Identifier: MIT
// Writes COUNT well-formed AFMs or IBANs (without "GR"), one per line, for bench/batch.sh; or a
// table of COUNT rows as a Greek spreadsheet saves it, in UTF-8 with ';', of about 110 bytes
// each, for bench/table.sh. Its columns ΑΦΜ, ΑΜΚΑ and IBAN hold numbers as offices type them:
// the IBAN with its "GR", some in groups of four, some AFMs in their VAT form "EL…" or with their
// leading zeros lost, and some numbers with a digit mistyped.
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

// The number with one of its digits replaced by another.
std::string Mistyped(std::mt19937_64& random, std::string number) {
    char& digit = number[random() % number.size()];
    digit = static_cast<char>('0' + (digit - '0' + 1 + random() % 9) % 10);
    return number;
}

// An AFM cell: well formed in 9 of 10, the rest in equal parts written "EL…", mistyped, or
// without its leading zeros, as a General cell leaves an AFM that began with 0.
std::string AfmCell(std::mt19937_64& random) {
    switch (random() % 30) {
        case 0:
            return "EL" + Afm(random);
        case 1:
            return Mistyped(random, Afm(random));
        case 2: {
            std::string afm;
            while (afm.empty() || afm.front() != '0') {
                afm = Afm(random);
            }
            return afm.substr(afm.find_first_not_of('0'));
        }
        default:
            return Afm(random);
    }
}

// An IBAN cell, with its "GR": in groups of four in 1 of 10, mistyped in 1 of 20.
std::string IbanCell(std::mt19937_64& random) {
    const int form = static_cast<int>(random() % 20);
    const std::string iban = "GR" + (form == 2 ? Mistyped(random, Iban(random)) : Iban(random));
    switch (form) {
        case 0:
        case 1: {
            std::string grouped;
            for (std::size_t i = 0; i < iban.size(); i += 4) {
                grouped += (i == 0 ? "" : " ") + iban.substr(i, 4);
            }
            return grouped;
        }
        default:
            return iban;
    }
}

// A row of the table: a surname, a name, the three numbers, a town and a telephone number; 1
// AMKA in 25 mistyped.
std::string Row(std::mt19937_64& random) {
    static const char* const kSurnames[] = {"Παπαδόπουλος", "Γεωργίου", "Νικολάου", "Οικονόμου"};
    static const char* const kNames[] = {"Γιώργος", "Μαρία", "Ελένη", "Κώστας"};
    static const char* const kTowns[] = {"Αθήνα", "Θεσσαλονίκη", "Πάτρα", "Ηράκλειο"};
    const std::string amka = random() % 25 == 0 ? Mistyped(random, Amka(random)) : Amka(random);
    return std::string(kSurnames[random() % 4]) + ";" + kNames[random() % 4] + ";" +
           AfmCell(random) + ";" + amka + ";" + IbanCell(random) + ";" + kTowns[random() % 4] +
           ";2" + RandomDigits(random, 9);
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
        std::fputs("Επώνυμο;Όνομα;ΑΦΜ;ΑΜΚΑ;IBAN;Πόλη;Τηλέφωνο\r\n", stdout);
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
