// SPDX-License-Identifier: MIT
// The reasons and the banks in words, in English, as no translation is started here; their
// Greek is in po/el.po, which greek_catalogue_complete holds complete.
#include "cli/reason_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "checks/reasons.h"
#include "tests/checks/made_reasons.h"

namespace {

using checks::Fault;
using checks::Reason;
using checks_test::Showing;
using checks_test::ZerosLost;

TEST(ReasonText, EveryReasonInWords) {
    const struct {
        Reason reason;
        std::string_view text;
    } cases[] = {
        {{}, ""},
        {{Fault::kScientific},
         "a spreadsheet turned it into a number in scientific notation: its digits are lost"},
        {Showing(Fault::kForeignVat, "DE"),
         "is the VAT number of another country (DE), not an AFM"},
        {Showing(Fault::kSeveralNumbers, "", 3), "holds 3 numbers instead of one"},
        {Showing(Fault::kCountryCode, "GR"),
         "begins with GR, which is not typed; --normalise takes it away"},
        {Showing(Fault::kCountryCode, "gr"),
         "begins with gr, which is not typed; --normalise takes it away"},
        // The prefix as typed on the Greek keyboard layout, and a mix of the two alphabets.
        {Showing(Fault::kCountryCode, "\xC3\xD1"),
         "begins with \xCE\x93\xCE\xA1, which is not typed; --normalise takes it away"},
        {Showing(Fault::kVatPrefix, "EL"),
         "begins with EL, as a VAT number does; --normalise takes it away"},
        {Showing(Fault::kVatPrefix, "E\xCB"),
         "begins with E\xCE\x9B, as a VAT number does; --normalise takes it away"},
        {Showing(Fault::kZeroFraction, ".", 1),
         "a spreadsheet turned it into a number with the fraction .0; --normalise takes it away"},
        {Showing(Fault::kZeroFraction, ",", 2),
         "a spreadsheet turned it into a number with the fraction ,00; --normalise takes it "
         "away"},
        {{Fault::kSeparators}, "has blanks, hyphens or dots inside; --normalise takes them away"},
        {ZerosLost(8, "094019245", true),
         "has 8 digits instead of 9: a leading zero may have been lost; with it, 094019245 is "
         "well formed"},
        {ZerosLost(8, "012345678", false),
         "has 8 digits instead of 9: a leading zero may have been lost; with it, 012345678 is "
         "not well formed either"},
        {ZerosLost(7, "009401924", true),
         "has 7 digits instead of 9: two leading zeros may have been lost; with them, 009401924 "
         "is well formed"},
        {ZerosLost(9, "00018012342", false),
         "has 9 digits instead of 11: two leading zeros may have been lost; with them, "
         "00018012342 is not well formed either"},
        {{Fault::kLength, 0, 0, 0, 9}, "is empty"},
        {{Fault::kLength, 0, 0, 1, 9}, "has 1 character instead of 9"},
        {{Fault::kLength, 0, 0, 24, 25}, "has 24 characters instead of 25"},
        {{Fault::kLength, 0, 0, 12}, "has 12 characters"},
        {{Fault::kNotDigit, 3, 'O'}, "the character 'O' at position 3 is not a digit"},
        {{Fault::kBlankAround},
         "blanks before or after the number shift its digits; --normalise takes them away"},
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
    for (const Fault fault : {Fault::kCountryCode, Fault::kVatPrefix, Fault::kZeroFraction,
                              Fault::kSeparators, Fault::kBlankAround}) {
        const Reason reason = Showing(fault, "EL", 1);
        EXPECT_NE(cli::ReasonText(reason, true).find("; --normalise takes"), std::string::npos);
        EXPECT_EQ(cli::ReasonText(reason, false).find("--normalise"), std::string::npos);
    }
    // Nor does --normalise split several numbers, nor make another country's number an AFM.
    for (const Fault fault : {Fault::kSeveralNumbers, Fault::kForeignVat}) {
        EXPECT_EQ(cli::ReasonText(Showing(fault, "DE", 2), true).find("--normalise"),
                  std::string::npos);
    }
}
