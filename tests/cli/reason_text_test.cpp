// SPDX-License-Identifier: MIT
// The reasons and the banks in words, in English, as no translation is started here; their
// Greek is in po/el.po, which greek_catalogue_complete holds complete.
#include "cli/reason_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "checks/reasons.h"

namespace {

using checks::Fault;
using checks::Reason;

TEST(ReasonText, EveryReasonInWords) {
    const struct {
        Reason reason;
        std::string_view text;
    } cases[] = {
        {{}, ""},
        {{Fault::kScientific},
         "a spreadsheet turned it into a number in scientific notation: its digits are lost"},
        {{Fault::kCountryCode}, "begins with GR, which is not typed; --normalise takes it away"},
        {{Fault::kVatPrefix}, "begins with EL, as a VAT number does; --normalise takes it away"},
        {{Fault::kSeparators}, "has blanks or hyphens inside; --normalise takes them away"},
        {{Fault::kLeadingZeroLost, 0, 0, 8, 9},
         "has 8 digits instead of 9: a leading zero may have been lost"},
        {{Fault::kLength, 0, 0, 0, 9}, "is empty"},
        {{Fault::kLength, 0, 0, 1, 9}, "has 1 character instead of 9"},
        {{Fault::kLength, 0, 0, 24, 25}, "has 24 characters instead of 25"},
        {{Fault::kLength, 0, 0, 12}, "has 12 characters"},
        {{Fault::kNotDigit, 3, 'O'}, "the character 'O' at position 3 is not a digit"},
        {{Fault::kBlankAround}, "blanks before or after the number shift its digits"},
        {{Fault::kDate}, "the first six digits are no date of birth (DDMMYY)"},
        {{Fault::kCheckDigit}, "the check digit does not match"},
        {{Fault::kLuhn}, "the check digit does not match (Luhn test)"},
        {{Fault::kUnissuedCheckDigits}, "the check digits are 00, 01 or 99, which no bank issues"},
        {{Fault::kMod97}, "the check digits do not match (modulo 97)"},
    };
    for (const auto& [reason, text] : cases) {
        EXPECT_EQ(cli::ReasonText(reason, true), text);
    }
}

TEST(ReasonText, TheCharacterInUtf8AsItIs) {
    // Windows-1253 Alpha, final sigma and the euro sign; a "%" that is no format; a tab, which
    // the caller makes visible.
    EXPECT_EQ(cli::ReasonText({Fault::kNotDigit, 1, '\xC1'}, true),
              "the character '\xCE\x91' at position 1 is not a digit");
    EXPECT_EQ(cli::ReasonText({Fault::kNotDigit, 9, '\xF2'}, true),
              "the character '\xCF\x82' at position 9 is not a digit");
    EXPECT_EQ(cli::ReasonText({Fault::kNotDigit, 2, '\x80'}, true),
              "the character '\xE2\x82\xAC' at position 2 is not a digit");
    EXPECT_EQ(cli::ReasonText({Fault::kNotDigit, 4, '%'}, true),
              "the character '%' at position 4 is not a digit");
    EXPECT_EQ(cli::ReasonText({Fault::kNotDigit, 4, '\t'}, true),
              "the character '\t' at position 4 is not a digit");
    EXPECT_EQ(cli::ReasonText(checks::WhyNotAfm("12345678A"), false),
              "the character 'A' at position 9 is not a digit");
}

TEST(BankText, TheBankOfAWellFormedIban) {
    EXPECT_EQ(cli::BankText("1601101250000000012300695"), "NATIONAL BANK OF GREECE (ETHNGRAA)");
    EXPECT_EQ(cli::BankText(" 1601101250000000012300695"), "NATIONAL BANK OF GREECE (ETHNGRAA)");
    EXPECT_EQ(cli::BankText("2701701250000000012300695"), "PIRAEUS BANK (PIRBGRAA)");
    EXPECT_EQ(cli::BankText("0212301250000000012300695"),
              "bank code 123 is not in the list of Greek banks");
}

}  // namespace

// Only a table's cell can be normalised: the line mode has no --normalise to offer.
TEST(ReasonText, OffersNormaliseOnlyWhereItCanBeGiven) {
    for (const Fault fault : {Fault::kCountryCode, Fault::kVatPrefix, Fault::kSeparators}) {
        EXPECT_NE(cli::ReasonText({fault}, true).find("; --normalise takes"), std::string::npos);
        EXPECT_EQ(cli::ReasonText({fault}, false).find("--normalise"), std::string::npos);
    }
}
