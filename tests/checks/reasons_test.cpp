// SPDX-License-Identifier: MIT
#include "checks/reasons.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checks/afm.h"
#include "checks/amka.h"
#include "checks/iban.h"
#include "reference.h"
#include "sample_texts.h"
#include "test_text.h"

namespace {

using namespace std::string_view_literals;
using checks::Fault;
using checks::Reason;
using checks_test::Shown;

struct Case {
    std::string_view input;
    Reason expected;
};

using WhyNot = Reason (*)(checks::CheckText) noexcept;

void ExpectReasons(WhyNot whyNot, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Reason reason = whyNot(c.input);
        EXPECT_EQ(reason.fault, c.expected.fault) << Shown(c.input);
        EXPECT_EQ(reason, c.expected) << Shown(c.input) << " position " << reason.position
                                      << " character " << int{reason.character} << " length "
                                      << reason.length << " expected " << reason.expected;
    }
}

TEST(WhyNotAfm, TheFirstRuleThatFails) {
    ExpectReasons(
        checks::WhyNotAfm,
        {
            // Well formed: no reason, blanks before included.
            {"123456783", {}},
            {" 123456783", {}},
            {"000001820 ", {}},
            // The length, then the first character that is not a digit, then the check digit.
            {"", {Fault::kLength, 0, 0, 0, 9}},
            {"   ", {Fault::kLength, 0, 0, 0, 9}},
            {"1234567830", {Fault::kLength, 0, 0, 10, 9}},
            {"01234567", {Fault::kLength, 0, 0, 8, 9}},
            {"12345678A", {Fault::kNotDigit, 9, 'A'}},
            {"A00000000", {Fault::kNotDigit, 1, 'A'}},
            {"  0000000O0", {Fault::kNotDigit, 10, 'O'}},
            {"\xC1\xC6\xCC\xC1\xC6\xCC\xC1\xC6\xCC", {Fault::kNotDigit, 1, '\xC1'}},
            {"-23456783", {Fault::kNotDigit, 1, '-'}},
            {"123456784", {Fault::kCheckDigit}},
            {"123456780", {Fault::kCheckDigit}},
            // A blank after shifts the digits, whose own reading passes; when it does not, the
            // digits' own fault comes first.
            {"123456783 ", {Fault::kBlankAround}},
            {"123456783\t", {Fault::kBlankAround}},
            {" 123456783 ", {Fault::kBlankAround}},
            {"595748906 ", {Fault::kCheckDigit}},
            {"123456784 ", {Fault::kCheckDigit}},
        });
}

TEST(WhyNotAfm, DamagesOfSpreadsheetsAndOfWriting) {
    ExpectReasons(
        checks::WhyNotAfm,
        {
            // 094019245 in a General cell, and in a narrow one.
            {"94019245", {Fault::kLeadingZeroLost, 0, 0, 8, 9}},
            {" 94019245 ", {Fault::kLeadingZeroLost, 0, 0, 8, 9}},
            {"9.4E+7", {Fault::kScientific}},
            {"9,40192E+07", {Fault::kScientific}},
            {"9e7", {Fault::kScientific}},
            // The VAT form, with or without a blank, in either case.
            {"EL094019245", {Fault::kVatPrefix}},
            {"EL 094019245", {Fault::kVatPrefix}},
            {"el094019245", {Fault::kVatPrefix}},
            {"EL94019245", {Fault::kVatPrefix}},
            // Separators inside.
            {"094 019 245", {Fault::kSeparators}},
            {"094-019-245", {Fault::kSeparators}},
            {"1234 6783", {Fault::kSeparators}},
            {"094\xA0"
             "019\xA0"
             "245",
             {Fault::kSeparators}},
            // A tab or a NUL is no separator.
            {"094\t19\t45", {Fault::kNotDigit, 4, '\t'}},
            // Not damages: "EL" alone, a sign, a letter among the separators, an IBAN's "GR".
            {"EL", {Fault::kLength, 0, 0, 2, 9}},
            {"ELLINIKO", {Fault::kLength, 0, 0, 8, 9}},
            {"1234-567A", {Fault::kNotDigit, 5, '-'}},
            {"-12345678", {Fault::kNotDigit, 1, '-'}},
            {"GR1234567", {Fault::kNotDigit, 1, 'G'}},
            {"E+7", {Fault::kLength, 0, 0, 3, 9}},
        });
}

TEST(WhyNotAmka, TheFirstRuleThatFails) {
    ExpectReasons(
        checks::WhyNotAmka,
        {
            {"01018012342", {}},
            {"01018012342 ", {}},
            {"0101801234", {Fault::kLength, 0, 0, 10, 11}},
            {"010180123420", {Fault::kLength, 0, 0, 12, 11}},
            {"", {Fault::kLength, 0, 0, 0, 11}},
            // Texts for which CheckAmka throws get a reason too.
            {"12345", {Fault::kLength, 0, 0, 5, 11}},
            {"A1018012342", {Fault::kNotDigit, 1, 'A'}},
            {"0101801234\xC1", {Fault::kNotDigit, 11, '\xC1'}},
            {"x1018012342", {Fault::kNotDigit, 1, 'x'}},
            {"01018\0"
             "12342"sv,
             {Fault::kNotDigit, 6, '\0'}},
            // The date, then the Luhn test.
            {"31049012345", {Fault::kDate}},
            {"00000000000", {Fault::kDate}},
            {"29021512345", {Fault::kDate}},
            {"01018012343", {Fault::kLuhn}},
            // A blank before shifts the date fields; the digits alone pass. A tab before throws.
            {" 01018012342", {Fault::kBlankAround}},
            {"\t01018012342", {Fault::kBlankAround}},
            {"  01018012342", {Fault::kBlankAround}},
            // Shifted, it passes the rule by chance; its digits make no date.
            {" 20789902817", {Fault::kDate}},
            {"\t01018012343", {Fault::kLuhn}},
        });
}

TEST(WhyNotAmka, DamagesOfSpreadsheetsAndOfWriting) {
    ExpectReasons(checks::WhyNotAmka, {
                                          // 01018012342 in a General cell.
                                          {"1018012342", {Fault::kLeadingZeroLost, 0, 0, 10, 11}},
                                          {"1.01801E+10", {Fault::kScientific}},
                                          {"0101-801-2342", {Fault::kSeparators}},
                                          {"01-18012342", {Fault::kSeparators}},
                                          {"010180 12342", {Fault::kSeparators}},
                                          {"1 018012342", {Fault::kSeparators}},
                                      });
}

TEST(WhyNotIban, TheFirstRuleThatFails) {
    ExpectReasons(checks::WhyNotIban,
                  {
                      {"8201234567890123456789012", {}},
                      {"1601101250000000012300695", {}},
                      {"820123456789012345678901", {Fault::kLength, 0, 0, 24, 25}},
                      {"82012345678901234567890120", {Fault::kLength, 0, 0, 26, 25}},
                      {"82O1234567890123456789012", {Fault::kNotDigit, 3, 'O'}},
                      {"2801234567890123456789012", {Fault::kMod97}},
                      {"1601101250000000012300696", {Fault::kMod97}},
                      // 00, 01 and 99 pass the remainder where 97, 98 and 02 do, and come first.
                      {"0015898704802607033127037", {Fault::kUnissuedCheckDigits}},
                      {"0115898704802607033127019", {Fault::kUnissuedCheckDigits}},
                      {"9915898704802607033127777", {Fault::kUnissuedCheckDigits}},
                      {"0015898704802607033127038", {Fault::kUnissuedCheckDigits}},
                      // Blanks on either side shift the digits.
                      {" 8201234567890123456789012", {Fault::kBlankAround}},
                      {"8201234567890123456789012 ", {Fault::kBlankAround}},
                      {" 2801234567890123456789012", {Fault::kMod97}},
                  });
}

TEST(WhyNotIban, DamagesOfSpreadsheetsAndOfWriting) {
    ExpectReasons(
        checks::WhyNotIban,
        {
            {"1.60110125E+24", {Fault::kScientific}},
            {"1,60110125E+24", {Fault::kScientific}},
            {"GR1601101250000000012300695", {Fault::kCountryCode}},
            {"GR16 0110 1250 0000 0001 2300 695", {Fault::kCountryCode}},
            {"gr1601101250000000012300695", {Fault::kCountryCode}},
            {"1601 1012 5000 0000 0123 0069 5", {Fault::kSeparators}},
            {"16-0110-1250-0000-0001-2300-695", {Fault::kSeparators}},
            // A spreadsheet never drops an IBAN's zeros: it writes it in scientific notation.
            {"701101250000000012300695", {Fault::kLength, 0, 0, 24, 25}},
            // An AFM's "EL" is no IBAN damage.
            {"EL01101250000000012300695", {Fault::kNotDigit, 1, 'E'}},
        });
}

TEST(WhyNot, NeverNamesADigitThatWouldPass) {
    // No reason carries a digit: only a non-digit character, a position and counts.
    for (const std::string& text : checks_test::SampleTexts()) {
        for (const WhyNot whyNot : {checks::WhyNotAfm, checks::WhyNotAmka, checks::WhyNotIban}) {
            const Reason reason = whyNot(text);
            if (reason.fault == Fault::kNotDigit) {
                EXPECT_FALSE(reason.character >= '0' && reason.character <= '9') << Shown(text);
            } else {
                EXPECT_EQ(reason.character, 0) << Shown(text);
            }
        }
    }
}

// The reason is none exactly when the check says true; a text for which CheckAmka throws has
// a reason.
void ExpectNoneExactlyWhenWellFormed(const std::string& text) {
    EXPECT_EQ(checks::WhyNotAfm(text).fault == Fault::kNone, checks::CheckAfm(text)) << Shown(text);
    EXPECT_EQ(checks::WhyNotIban(text).fault == Fault::kNone, checks::CheckIban(text))
        << Shown(text);
    bool amka = false;
    try {
        amka = checks::CheckAmka(text);
    } catch (const checks::EConvertError&) {
        amka = false;
    }
    EXPECT_EQ(checks::WhyNotAmka(text).fault == Fault::kNone, amka) << Shown(text);
}

TEST(WhyNot, NoneExactlyWhenTheCheckSaysWellFormed) {
    for (const std::string& text : checks_test::SampleTexts()) {
        ExpectNoneExactlyWhenWellFormed(text);
        // And with the damages around it.
        ExpectNoneExactlyWhenWellFormed("GR" + text);
        ExpectNoneExactlyWhenWellFormed("EL" + text);
        ExpectNoneExactlyWhenWellFormed(text + " ");
        ExpectNoneExactlyWhenWellFormed(" " + text);
    }
}

TEST(WhyNot, EveryWrongDigitOfAValidNumberHasTheRulesReason) {
    // One digit changed: the AFM's check digit, the AMKA's Luhn sum or date, the IBAN's
    // remainder or check digits; never none, never a damage.
    const std::string afm = "094019245";
    const std::string amka = checks_test::MadeUpAmka("150372", "1234");
    const std::string iban = checks_test::MadeUpIban("01101250000000012300695");
    ASSERT_TRUE(checks::CheckAfm(afm) && checks::CheckAmka(amka) && checks::CheckIban(iban));
    const auto changed = [](std::string text, std::size_t at, char digit) {
        text[at] = digit;
        return text;
    };
    for (char digit = '0'; digit <= '9'; ++digit) {
        for (std::size_t at = 0; at < iban.size(); ++at) {
            if (at < afm.size() && afm[at] != digit) {
                const Fault fault = checks::WhyNotAfm(changed(afm, at, digit)).fault;
                EXPECT_TRUE(fault == Fault::kCheckDigit || fault == Fault::kLeadingZeroLost)
                    << changed(afm, at, digit);
            }
            if (at < amka.size() && amka[at] != digit) {
                const std::string text = changed(amka, at, digit);
                const Fault fault = checks::WhyNotAmka(text).fault;
                EXPECT_TRUE(fault == Fault::kLuhn || fault == Fault::kDate) << text;
            }
            if (iban[at] != digit) {
                const std::string text = changed(iban, at, digit);
                const Fault fault = checks::WhyNotIban(text).fault;
                EXPECT_TRUE(fault == Fault::kMod97 || fault == Fault::kUnissuedCheckDigits) << text;
            }
        }
    }
}

}  // namespace
