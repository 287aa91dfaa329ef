// SPDX-License-Identifier: MIT
// The program that bench/instructions.sh runs under callgrind: it makes 4096
// random texts of one kind and case, then runs one check over each of them.
// With --baseline it makes the same texts and calls a check that does
// nothing instead, so that the difference of the two runs' instruction counts
// is the checks' own.
//
//     check_instructions afm|amka|iban valid|invalid|padded [--baseline]
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks.h"
#include "reference.h"

namespace {

constexpr int kTexts = 4096;

using Check = checks::Verdict (*)(checks::CheckText);

std::string Digits(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + digit(random));
    }
    return digits;
}

std::string ValidAfm(std::mt19937& random) {
    const std::string body = Digits(random, 8);
    return body + static_cast<char>('0' + checks_test::ReferenceAfmDigit(body));
}

std::string ValidAmka(std::mt19937& random) {
    // Days up to 28 lie in every month; the years cover both centuries.
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> year(0, 99);
    char date[7];
    std::snprintf(date, sizeof date, "%02d%02d%02d", day(random), month(random), year(random));
    return checks_test::MadeUpAmka(date, Digits(random, 4));
}

std::string ValidIban(std::mt19937& random) {
    return checks_test::MadeUpIban(Digits(random, 23));
}

// A valid number with one digit changed to another, which every rule catches.
std::string Invalid(std::mt19937& random, std::string text, bool lastOnly) {
    const std::size_t at =
        lastOnly ? text.size() - 1
                 : std::uniform_int_distribution<std::size_t>(2, text.size() - 1)(random);
    const int shift = std::uniform_int_distribution<int>(1, 9)(random);
    text[at] = static_cast<char>('0' + (text[at] - '0' + shift) % 10);
    return text;
}

std::string Blanks(std::mt19937& random, int most) {
    static constexpr std::string_view kBlanks = " \t\r\n";
    const int count = std::uniform_int_distribution<int>(1, most)(random);
    std::string blanks;
    for (int i = 0; i < count; ++i) {
        blanks += kBlanks[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
    }
    return blanks;
}

// Valid numbers with blanks where the check reads them without an error:
// before an AFM, where they are leading zeros; after an AMKA, past its
// positions; around an IBAN, where they shift the digits.
std::string Padded(std::mt19937& random, std::string_view kind, const std::string& valid) {
    if (kind == "afm") {
        return Blanks(random, 3) + valid;
    }
    if (kind == "amka") {
        return valid + Blanks(random, 3);
    }
    return Blanks(random, 2) + valid + Blanks(random, 2);
}

checks::Verdict Nothing(checks::CheckText) noexcept {
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: check_instructions afm|amka|iban valid|invalid|padded [--baseline]\n",
                   stderr);
        return 2;
    }
    const std::string_view kind = argv[1];
    const std::string_view which = argv[2];
    const bool baseline = argc > 3 && std::string_view(argv[3]) == "--baseline";

    std::string (*make)(std::mt19937&) = nullptr;
    Check check = nullptr;
    if (kind == "afm") {
        make = ValidAfm;
        check = checks::CheckAfm;
    } else if (kind == "amka") {
        make = ValidAmka;
        check = checks::CheckAmka;
    } else if (kind == "iban") {
        make = ValidIban;
        check = checks::CheckIban;
    } else {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    if (which != "valid" && which != "invalid" && which != "padded") {
        std::fprintf(stderr, "unknown case %s\n", argv[2]);
        return 2;
    }

    std::mt19937 random(20261216);
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) {
        std::string text = make(random);
        if (which == "invalid") {
            text = Invalid(random, text, kind == "afm");
        } else if (which == "padded") {
            text = Padded(random, kind, text);
        }
        texts.push_back(text);
    }

    // Called through a volatile pointer, so that both runs pay the same call.
    Check volatile called = baseline ? Nothing : check;
    int passed = 0;
    for (const std::string& text : texts) {
        passed += called(text) ? 1 : 0;
    }
    std::printf("%s %s: %d of %d well formed\n", argv[1], argv[2], passed, kTexts);
    return 0;
}
