// SPDX-License-Identifier: MIT
#include "checks/iban.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/internal/rules.h"
#include "reference.h"
#include "test_text.h"

namespace {

using namespace std::string_view_literals;
using checks_test::MadeUpIban;
using checks_test::Shown;

struct Case {
    std::string_view input;
    bool lenient;   // LenientIban, the rule over the text as entered
    bool expected;  // CheckIban
};

void ExpectVerdicts(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(checks::internal::LenientIban(c.input), c.lenient)
            << "LenientIban " << Shown(c.input);
        EXPECT_EQ(checks::CheckIban(c.input), c.expected) << "CheckIban " << Shown(c.input);
    }
}

TEST(CheckIban, WorkedExamples) {
    ExpectVerdicts({
        {"8201234567890123456789012", true, true},
        // GR16 0110 1250 0000 0001 2300 695, the public example.
        {"1601101250000000012300695", true, true},
        // The check digits swapped.
        {"2801234567890123456789012", false, false},
        // Wrong lengths, and nothing fails.
        {"820123456789012345678901", false, false},
        {"82012345678901234567890120", false, false},
        {"", false, false},
        {"82", false, false},
    });
}

TEST(CheckIban, CheckDigitsThatNoBankIssuesAreNotWellFormed) {
    // 00, 01 and 99 leave the remainder 1 where 97, 98 and 02 do, on the
    // same account part; ISO 13616 computes only 02 to 98.
    ExpectVerdicts({
        {"9715898704802607033127037", true, true},
        {"0015898704802607033127037", false, false},
        {"9815898704802607033127019", true, true},
        {"0115898704802607033127019", false, false},
        {"0215898704802607033127777", true, true},
        {"9915898704802607033127777", false, false},
        // Blanks around do not hide them.
        {" 0015898704802607033127037", false, false},
        {"9915898704802607033127777 ", false, false},
    });
}

TEST(CheckIban, BlanksAroundMakeItNotWellFormed) {
    ExpectVerdicts({
        {" 8201234567890123456789012", false, false},
        {"8201234567890123456789012 ", false, false},
        {"\t8201234567890123456789012\n", false, false},
    });
}

TEST(CheckIban, TextsThatAreNotNumbersAreNotWellFormed) {
    ExpectVerdicts({
        // A letter where a 0 belongs is worth 0 to the rule over the text.
        {"82O1234567890123456789012", true, false},
        {"1601101250000000\xC1"
         "12300695",
         true, false},
        {"82012345678901234567890 2", false, false},
        // Letters are not turned into numbers as some IBAN rules do.
        {"82A1234567890123456789012", true, false},
    });
}

TEST(CheckIban, EverySingleDigitChangeIsCaught) {
    const std::string valid = "8201234567890123456789012";
    for (std::size_t at = 0; at < valid.size(); ++at) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (digit == valid[at]) {
                continue;
            }
            std::string changed = valid;
            changed[at] = digit;
            EXPECT_FALSE(checks::CheckIban(changed)) << changed;
        }
    }
}

TEST(CheckIban, ReferenceNumbersPassWithTheirCheckDigitsOnly) {
    const std::vector<std::string> accounts = {
        "00000000000000000000000", "99999999999999999999999", "01101250000000012300695",
        "01234567890123456789012", "17200000000000000000001", "08700000000000123456789",
    };
    for (const std::string& account : accounts) {
        const std::string iban = MadeUpIban(account);
        EXPECT_TRUE(checks::CheckIban(iban)) << iban;
        // Check digits that differ by 97 ("02" and "99") are the same to
        // the remainder.
        const int right = (iban[0] - '0') * 10 + (iban[1] - '0');
        for (int check = 0; check <= 99; ++check) {
            const std::string other = std::string(1, static_cast<char>('0' + check / 10)) +
                                      static_cast<char>('0' + check % 10) + account;
            EXPECT_EQ(checks::CheckIban(other), check % 97 == right % 97) << other;
        }
    }
}

}  // namespace
