// SPDX-License-Identifier: MIT
#include "checks/amka.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checks/internal/rules.h"
#include "checks/primitives.h"
#include "reference.h"
#include "test_text.h"

namespace {

using namespace std::string_view_literals;
using checks::EConvertError;
using checks_test::MadeUpAmka;
using checks_test::Shown;

struct Case {
    std::string_view input;
    bool lenient;   // LenientAmka, the rule over the text as entered
    bool expected;  // CheckAmka
};

void ExpectVerdicts(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(checks::internal::LenientAmka(c.input), c.lenient)
                << "LenientAmka " << Shown(c.input);
            EXPECT_EQ(checks::CheckAmka(c.input), c.expected) << "CheckAmka " << Shown(c.input);
        } catch (const EConvertError& e) {
            ADD_FAILURE() << Shown(c.input) << " threw " << Shown(e.Message());
        }
    }
}

TEST(CheckAmka, ReferenceNumbersOfValidDatesPassWithTheirCheckDigitOnly) {
    const std::vector<std::string_view> dates = {
        "010180",
        "311299",
        "310100",
        "300499",
        "281215",
        // Leap days: 2000, 1916, 2004 and 1996.
        "290200",
        "290216",
        "290204",
        "290296",
        // The century pivot: 00 to 14 are 2000 to 2014, 15 to 99 the 1900s.
        "010114",
        "010115",
        "311214",
        "010100",
        "311299",
    };
    const std::vector<std::string_view> serials = {"0000", "1234", "5678", "9999", "0193"};
    for (const std::string_view date : dates) {
        for (const std::string_view serial : serials) {
            const std::string amka = MadeUpAmka(date, serial);
            EXPECT_TRUE(checks::CheckAmka(amka)) << amka;
            for (char wrong = '0'; wrong <= '9'; ++wrong) {
                if (wrong != amka.back()) {
                    const std::string changed = amka.substr(0, 10) + wrong;
                    EXPECT_FALSE(checks::CheckAmka(changed)) << changed;
                }
            }
        }
    }
}

TEST(CheckAmka, ImpossibleDatesFailWhateverTheDigits) {
    const std::vector<std::string_view> dates = {
        "310490",
        "000000",
        "000180",
        "010080",
        "320180",
        "011380",
        "990180",
        "300280",
        // 1915 and 2001 have no 29 February.
        "290215",
        "290201",
    };
    for (const std::string_view date : dates) {
        for (const std::string_view serial : {"0000"sv, "1234"sv, "9999"sv}) {
            const std::string amka = MadeUpAmka(date, serial);
            EXPECT_FALSE(checks::CheckAmka(amka)) << amka;
        }
    }
}

TEST(CheckAmka, WorkedExamples) {
    ExpectVerdicts({
        {"01018012342", true, true},
        {"01018012343", false, false},
        {"29020012349", true, true},
        {"29021612345", true, true},
        {"01011412341", true, true},
        {"01011512348", true, true},
        // Wrong lengths, and nothing fails.
        {"0101801234", false, false},
        {"010180123420", false, false},
        {"12345", false, false},
        // A month of -1 is the word 65535 to the calendar.
        {"01-18012342", false, false},
    });
}

TEST(CheckAmka, BlanksAfterCountButNotBefore) {
    ExpectVerdicts({
        // Blanks behind fall at positions past the eleventh.
        {"01018012342 ", true, true},
        {"01018012342\t\r\n", true, true},
        {"01018012342  ", true, true},
        // A blank in front makes the day field " 0".
        {" 01018012342", false, false},
        // Unless the shifted reading is valid too: day 1, month 01, year
        // 2000 behind the blank, and 10 October 2000 without it.
        {"10100008886", true, true},
        {" 10100008886", true, true},
    });
}

TEST(CheckAmka, TextsThatAreNotNumbersAreNotWellFormed) {
    ExpectVerdicts({
        // Hexadecimal or signed day fields read as 1, and the marker or sign
        // is worth 0 in the Luhn sums as a "0" would be.
        {"x1018012342", true, false},
        {"$1018012342", true, false},
        {"+1018012342", true, false},
        {"X1018012342", true, false},
        // A blank in front shifts the positions so that an invalid number
        // passes the rule over the text.
        {" 20789902817", true, false},
        // Letters elsewhere are worth 0 too.
        {"0101801234\xC1", false, false},
        {"010180O2342", false, false},
    });
}

TEST(CheckAmka, DateFieldsThatAreNotNumbersThrowTheFirstFieldsMessage) {
    struct Failure {
        std::string_view input;
        std::string_view message;
    };
    const std::vector<Failure> failures = {
        // The day field.
        {"", "'' is not a valid integer value"},
        {" ", "' ' is not a valid integer value"},
        {"A1018012342", "'A1' is not a valid integer value"},
        {"1 018012342", "'1 ' is not a valid integer value"},
        {"\t1018012342", "'\t1' is not a valid integer value"},
        {"\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1", "'\xC1\xC1' is not a valid integer value"},
        {"AABB8012342", "'AA' is not a valid integer value"},
        // The month field, and texts too short to hold it.
        {"1", "'' is not a valid integer value"},
        {"01", "'' is not a valid integer value"},
        {"01 ", "' ' is not a valid integer value"},
        {"01AB8012342", "'AB' is not a valid integer value"},
        {"01x", "'x' is not a valid integer value"},
        // The year field, and texts too short to hold it.
        {"010", "'' is not a valid integer value"},
        {"0101", "'' is not a valid integer value"},
        {"0101+-12342", "'+-' is not a valid integer value"},
        {"01011\xC1"
         "12342",
         "'1\xC1' is not a valid integer value"},
        {"01018\0"
         "12342"sv,
         "'8\0' is not a valid integer value"sv},
    };
    for (const Failure& f : failures) {
        try {
            const bool verdict = checks::CheckAmka(f.input);
            ADD_FAILURE() << Shown(f.input) << " gave " << verdict;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), f.message) << Shown(f.input);
        }
    }
}

}  // namespace
