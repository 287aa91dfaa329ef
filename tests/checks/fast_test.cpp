// SPDX-License-Identifier: MIT
// Each check takes a fast path for its fixed-length numbers and the plain
// rule elsewhere; on every text the two give the same verdict, or the same
// error. The texts here are the ones where the fast paths could go wrong:
// valid and invalid numbers with blanks of every kind and count around them,
// a non-digit at each position, and lengths just off.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checks/checks.h"
#include "checks/internal/rules.h"
#include "reference.h"
#include "sample_texts.h"
#include "test_text.h"

namespace {

using checks::EConvertError;
using checks_test::Shown;

std::string AmkaOutcome(checks::Verdict (*check)(checks::CheckText), std::string_view text) {
    try {
        return check(text) ? "true" : "false";
    } catch (const EConvertError& e) {
        return std::string(e.Message());
    }
}

void ExpectAgreement(std::string_view text) {
    EXPECT_EQ(checks::CheckAfm(text), checks::internal::PlainAfm(text)) << "AFM " << Shown(text);
    EXPECT_EQ(checks::CheckIban(text), checks::internal::PlainIban(text)) << "IBAN " << Shown(text);
    EXPECT_EQ(AmkaOutcome(checks::CheckAmka, text), AmkaOutcome(checks::internal::PlainAmka, text))
        << "AMKA " << Shown(text);
}

// Numbers of each kind, valid and one digit off.
std::vector<std::string> Numbers() {
    std::vector<std::string> numbers = {
        "123456783",
        "000000000",
        "000001820",
        "595748906",
        "094012834",
        "01018012342",
        "29020012349",
        "10100008886",
        "20789902817",
        "31049012345",
        "8201234567890123456789012",
        checks_test::MadeUpIban("99999999999999999999999"),
        checks_test::MadeUpIban("00000000000000000000000"),
    };
    for (const std::string body : {"00000000", "99999999", "12345670", "87654321"}) {
        numbers.push_back(body + static_cast<char>('0' + checks_test::ReferenceAfmDigit(body)));
    }
    for (const char* date : {"010180", "311299", "290200", "281215", "010114", "290215"}) {
        numbers.push_back(checks_test::MadeUpAmka(date, "9876"));
    }
    // Every digit at every position of a valid number, for the changes below.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string body(8, digit);
        numbers.push_back(body + static_cast<char>('0' + checks_test::ReferenceAfmDigit(body)));
        numbers.push_back(checks_test::MadeUpAmka("010180", std::string(4, digit)));
        numbers.push_back(checks_test::MadeUpIban(std::string(23, digit)));
    }
    const std::size_t valid = numbers.size();
    for (std::size_t i = 0; i < valid; ++i) {
        std::string off = numbers[i];
        off.back() = off.back() == '9' ? '0' : static_cast<char>(off.back() + 1);
        numbers.push_back(off);
    }
    return numbers;
}

TEST(FastPath, AgreesWithThePlainRuleOnTheSampleTexts) {
    for (const std::string& sample : checks_test::SampleTexts()) {
        ExpectAgreement(sample);
    }
}

TEST(FastPath, AgreesWithThePlainRuleOnBlanksAroundNumbers) {
    // Up to 40 blanks after a number cross the 32 at which the AFM's sum
    // wraps; blanks before an IBAN move digits into its check digits' places
    // and out of its account part.
    using namespace std::string_literals;
    const std::vector<std::string> blanks = {" ", "\t", "\r\n", "\0"s, "\x1F", " \x01 "};
    for (const std::string& number : Numbers()) {
        for (const std::string& blank : blanks) {
            for (std::size_t before = 0; before <= 4; ++before) {
                for (std::size_t after = 0; after <= 40; ++after) {
                    std::string text;
                    for (std::size_t i = 0; i < before; ++i) {
                        text += blank;
                    }
                    text += number;
                    for (std::size_t i = 0; i < after; ++i) {
                        text += blank;
                    }
                    ExpectAgreement(text);
                }
            }
        }
        ExpectAgreement(std::string(1000, ' ') + number);
        ExpectAgreement(number + std::string(1000, ' '));
    }
}

TEST(FastPath, AgreesWithThePlainRuleOnANonDigitAnywhere) {
    // The neighbours of '0' and '9', a letter, a Greek letter, the byte above
    // the blanks, a blank inside, and bytes whose sums carry between bytes.
    const std::string_view others = "/:AOx$+-\xC1\xFF\x80\x21 \t";
    for (const std::string& number : Numbers()) {
        for (std::size_t at = 0; at < number.size(); ++at) {
            for (const char other : others) {
                std::string text = number;
                text[at] = other;
                ExpectAgreement(text);
                ExpectAgreement(" " + text);
                ExpectAgreement(text + " ");
            }
        }
    }
}

TEST(FastPath, AgreesWithThePlainRuleOnEveryOneDigitChange) {
    for (const std::string& number : Numbers()) {
        for (std::size_t at = 0; at < number.size(); ++at) {
            for (char digit = '0'; digit <= '9'; ++digit) {
                std::string text = number;
                text[at] = digit;
                ExpectAgreement(text);
            }
        }
    }
}

// Valid numbers that stay valid with `before` spaces before them and `after`
// after them, as the plain rule finds by chance about once in 97 IBANs: the
// only texts where the fast path must weigh the text as entered to say true.
std::vector<std::string> ShiftedIbans(std::size_t before, std::size_t after) {
    std::vector<std::string> found;
    for (unsigned long long seed = 1; found.size() < 3 && seed < 100000; ++seed) {
        std::string account = std::to_string(seed * 2654435761ull);
        account.insert(0, 23 - account.size(), '0');
        const std::string text =
            std::string(before, ' ') + checks_test::MadeUpIban(account) + std::string(after, ' ');
        if (checks::internal::PlainIban(text)) {
            found.push_back(text);
        }
    }
    return found;
}

TEST(FastPath, AgreesWithThePlainRuleWhereBlanksAroundAnIbanReadValidToo) {
    struct Padding {
        std::size_t before;
        std::size_t after;
    };
    for (const Padding p : {Padding{1, 0}, Padding{0, 1}, Padding{1, 1}, Padding{0, 2},
                            Padding{1, 3}, Padding{0, 3}}) {
        const std::vector<std::string> texts = ShiftedIbans(p.before, p.after);
        EXPECT_EQ(texts.size(), 3u) << p.before << " before, " << p.after << " after";
        for (const std::string& text : texts) {
            EXPECT_TRUE(checks::CheckIban(text)) << Shown(text);
        }
    }
    // Two blanks or more before the digits stand, as entered, where the
    // check digits belong, and read as 00, which no bank issues.
    for (const Padding p : {Padding{2, 0}, Padding{3, 0}, Padding{2, 1}, Padding{3, 3}}) {
        EXPECT_TRUE(ShiftedIbans(p.before, p.after).empty())
            << p.before << " before, " << p.after << " after";
    }
}

TEST(FastPath, AgreesWithThePlainRuleOnLengthsJustOff) {
    for (const std::string& number : Numbers()) {
        ExpectAgreement(number.substr(1));
        ExpectAgreement(number.substr(0, number.size() - 1));
        ExpectAgreement(number + "0");
        ExpectAgreement("0" + number);
        ExpectAgreement(" " + number.substr(1));
    }
}

}  // namespace
