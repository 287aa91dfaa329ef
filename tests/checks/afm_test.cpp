// SPDX-License-Identifier: MIT
#include "checks/afm.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checks/internal/rules.h"
#include "reference.h"
#include "test_text.h"

namespace {

using namespace std::string_view_literals;
using checks_test::Shown;

struct Case {
    std::string_view input;
    bool lenient;   // LenientAfm, the rule over the text as entered
    bool expected;  // CheckAfm
};

void ExpectVerdicts(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(checks::internal::LenientAfm(c.input), c.lenient)
            << "LenientAfm " << Shown(c.input);
        EXPECT_EQ(checks::CheckAfm(c.input), c.expected) << "CheckAfm " << Shown(c.input);
    }
}

TEST(CheckAfm, NineDigitsWithTheirCheckDigit) {
    ExpectVerdicts({
        // Weighted sum 1004, remainder 3.
        {"123456783", true, true},
        {"123456784", false, false},
        {"123456780", false, false},
        {"000000000", true, true},
        // A remainder of 10 asks for 0: 00000005 weighs 10.
        {"000000050", true, true},
        {"000000051", false, false},
        // Wrong lengths, and nothing fails.
        {"12345678", false, false},
        {"1234567830", false, false},
        {"0000000000", false, false},
        {"", false, false},
        {"3", false, false},
    });
}

TEST(CheckAfm, BlanksBeforeCountButNotAfter) {
    ExpectVerdicts({
        // A blank in front is a leading 0 and adds nothing.
        {" 123456783", true, true},
        {"\t123456783", true, true},
        {"\r\n 123456783", true, true},
        {"\0"
         "123456783"sv,
         true, true},
        // A blank behind is taken as the check character.
        {"123456783 ", false, false},
        {"123456783\t", false, false},
        {" 123456783 ", false, false},
        // Unless the shifted reading is valid too.
        {"000001820", true, true},
        {"000001820 ", true, true},
        // Blanks inside are characters of the nine.
        {"1234 6783", false, false},
    });
}

TEST(CheckAfm, TextsThatAreNotNumbersAreNotWellFormed) {
    ExpectVerdicts({
        // A letter is worth 0 to the rule over the text as entered.
        {"A00000000", true, false},
        {"0000000O0", true, false},
        {"12345678A", false, false},
        {"\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1", true, false},  // Greek capital Alpha.
        {"-23456783", false, false},
        {"+00000000", true, false},
        {"$FFFFFFFF", true, false},
        {"1234 5678", true, false},
        // An invalid number shifted by a trailing blank passes the rule by
        // chance.
        {"595748906 ", true, false},
        {"595748906", false, false},
    });
}

TEST(CheckAfm, LongTrailingBlanksWrapTheSumToZero) {
    // Each blank after the digits doubles their sum, so after 32 of them it
    // wraps to 0 modulo 2^32 and the rule over the text passes every nine
    // digits (after fewer when the sum is even, as for 595748906). Only a
    // valid number stays well formed.
    struct Row {
        std::string_view digits;
        std::size_t blanks;
        bool lenient;
        bool expected;
    };
    const std::vector<Row> rows = {
        {"123456785", 31, false, false},
        {"123456785", 32, true, false},
        {"123456785", 33, true, false},
        {"123456785", 1000, true, false},
        {"595748906", 30, false, false},
        {"595748906", 31, true, false},
        {"123456783", 31, false, false},
        {"123456783", 32, true, true},
        {"123456783", 33, true, true},
        // Sums that wrapped to negative numbers: their remainders truncate
        // toward zero, so -10 rem 10 is 0 and the blank's worth of 0 fits.
        {"123456783", 26, true, true},
        {"123456783", 30, false, false},
        {"094012834", 21, true, true},
        {"094012834", 25, false, false},
    };
    for (const Row& r : rows) {
        const std::string text = std::string(r.digits) + std::string(r.blanks, ' ');
        EXPECT_EQ(checks::internal::LenientAfm(text), r.lenient) << r.digits << " + " << r.blanks;
        EXPECT_EQ(checks::CheckAfm(text), r.expected) << r.digits << " + " << r.blanks;
    }
}

TEST(CheckAfm, ExactlyOneCheckDigitFitsEachBody) {
    for (unsigned seed = 0; seed < 2000; ++seed) {
        // Bodies spread over all eight-digit numbers, leading zeros included.
        std::string body = std::to_string(seed * 49999u % 100000000u);
        body.insert(0, 8 - body.size(), '0');
        const int right = checks_test::ReferenceAfmDigit(body);
        for (int digit = 0; digit <= 9; ++digit) {
            const std::string text = body + static_cast<char>('0' + digit);
            EXPECT_EQ(checks::CheckAfm(text), digit == right) << text;
        }
    }
}

TEST(CheckAfm, PublicCompanyNumbers) {
    const std::vector<std::string_view> valid = {
        "094012834", "094064321", "094068633", "094237076", "094263543", "095217179",
        "095304080", "099548630", "998386804", "998408192", "998722134", "999038150",
        "999107669", "999533911", "999698730", "999715835",
    };
    const std::vector<std::string_view> invalid = {"094013834", "094068733", "094501140"};
    for (const std::string_view afm : valid) {
        EXPECT_TRUE(checks::CheckAfm(afm)) << afm;
    }
    for (const std::string_view afm : invalid) {
        EXPECT_FALSE(checks::CheckAfm(afm)) << afm;
    }
}

}  // namespace
