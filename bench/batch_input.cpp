// SPDX-License-Identifier: MIT
// Writes COUNT well-formed AFMs or IBANs (without "GR"), one per line, for bench/batch.sh.
// Usage: batch_input afm|iban COUNT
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

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view kind = argc == 3 ? argv[1] : "";
    if (kind != "afm" && kind != "iban") {
        std::fputs("usage: batch_input afm|iban COUNT\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    std::mt19937_64 random(11);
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
