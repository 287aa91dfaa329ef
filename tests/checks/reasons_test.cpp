// SPDX-License-Identifier: MIT
#include "checks/reasons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/afm.h"
#include "checks/amka.h"
#include "checks/iban.h"
#include "made_reasons.h"
#include "reference.h"
#include "sample_texts.h"
#include "test_text.h"

namespace {

using namespace std::string_view_literals;
using checks::Fault;
using checks::Reason;
using checks_test::Showing;
using checks_test::Shown;
using checks_test::ZerosLost;

struct Case {
    std::string_view input;
    Reason expected;
};

using WhyNot = Reason (*)(checks::CheckText) noexcept;

Reason Numbers(std::uint64_t count) {
    return Showing(Fault::kSeveralNumbers, "", count);
}

void ExpectReasons(WhyNot whyNot, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Reason reason = whyNot(c.input);
        EXPECT_EQ(reason.fault, c.expected.fault) << Shown(c.input);
        EXPECT_EQ(reason, c.expected)
            << Shown(c.input) << " position " << reason.position << " character "
            << int{reason.character} << " length " << reason.length << " expected "
            << reason.expected << " shown " << Shown({reason.shown.data(), 2}) << " count "
            << reason.count << " restored " << Shown({reason.restored.data(), 11}) << " "
            << reason.restoredWellFormed;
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
            {"012345", {Fault::kLength, 0, 0, 6, 9}},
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
            {"94019245", ZerosLost(8, "094019245", true)},
            {" 94019245 ", ZerosLost(8, "094019245", true)},
            {"9.4E+7", {Fault::kScientific}},
            {"9,40192E+07", {Fault::kScientific}},
            {"9e7", {Fault::kScientific}},
            // Zeros lost whatever the first digit, one or two of them, the number with them put
            // back well formed or not.
            {"01234567", ZerosLost(8, "001234567", false)},
            {"9401924", ZerosLost(7, "009401924", true)},
            {"4019245", ZerosLost(7, "004019245", false)},
            {"401924", {Fault::kLength, 0, 0, 6, 9}},
            {"9401924A", {Fault::kLength, 0, 0, 8, 9}},
            // A spreadsheet's number with a fraction of zeros, before its lost zero.
            {"094019245.0", Showing(Fault::kZeroFraction, ".", 1)},
            {"94019245,0", Showing(Fault::kZeroFraction, ",", 1)},
            {" 094019245.00 ", Showing(Fault::kZeroFraction, ".", 2)},
            {"094019245.", {Fault::kLength, 0, 0, 10, 9}},
            {"09401924.5", {Fault::kSeparators}},
            // The VAT form, with or without a blank, in either case, in Latin or Greek letters
            // (the keys of E and L on the Greek layout) or a mix, shown as typed.
            {"EL094019245", Showing(Fault::kVatPrefix, "EL")},
            {"EL 094019245", Showing(Fault::kVatPrefix, "EL")},
            {"el094019245", Showing(Fault::kVatPrefix, "el")},
            {"EL94019245", Showing(Fault::kVatPrefix, "EL")},
            {"\xC5\xCB"
             "094019245",
             Showing(Fault::kVatPrefix, "\xC5\xCB")},
            {"\xE5\xEB-094019245", Showing(Fault::kVatPrefix, "\xE5\xEB")},
            {"E\xCB"
             "094019245",
             Showing(Fault::kVatPrefix, "E\xCB")},
            {"\xC5L 094.019.245", Showing(Fault::kVatPrefix, "\xC5L")},
            // The VAT number of another country, letters and separators in it.
            {"DE123456789", Showing(Fault::kForeignVat, "DE")},
            {"de 123 456 789", Showing(Fault::kForeignVat, "de")},
            {"ATU12345678", Showing(Fault::kForeignVat, "AT")},
            {"CHE-123.456.789", Showing(Fault::kForeignVat, "CH")},
            {"NO123456789MVA", Showing(Fault::kForeignVat, "NO")},
            {"XI123456789", Showing(Fault::kForeignVat, "XI")},
            // Several numbers, split by marks or by blanks, separators inside each.
            {"094019245 123456783", Numbers(2)},
            {"094019245  \t123456783", Numbers(2)},
            {"094019245, 123456783; 111111111", Numbers(3)},
            {"094-019-245 / 123.456.783", Numbers(2)},
            {"094019245|123456783+111111111", Numbers(3)},
            // Separators inside: blanks, hyphens, dots between digits.
            {"094 019 245", {Fault::kSeparators}},
            {"094-019-245", {Fault::kSeparators}},
            {"094.019.245", {Fault::kSeparators}},
            {"094.019-245", {Fault::kSeparators}},
            {"1234 6783", {Fault::kSeparators}},
            {"094\xA0"
             "019\xA0"
             "245",
             {Fault::kSeparators}},
            // A tab or a NUL is no separator, nor a dot beside another or at an end.
            {"094\t19\t45", {Fault::kNotDigit, 4, '\t'}},
            {"09..19245", {Fault::kNotDigit, 3, '.'}},
            {".94019245", {Fault::kNotDigit, 1, '.'}},
            // Not damages: "EL" alone or before no digit, a sign, a letter among the separators,
            // an IBAN's "GR", a number too short among several, two letters of no country.
            {"EL", {Fault::kLength, 0, 0, 2, 9}},
            {"ELLINIKO", {Fault::kLength, 0, 0, 8, 9}},
            {"EL.94019245", {Fault::kLength, 0, 0, 11, 9}},
            {"1234-567A", {Fault::kNotDigit, 5, '-'}},
            {"-12345678", {Fault::kNotDigit, 1, '-'}},
            {"GR1234567", {Fault::kNotDigit, 1, 'G'}},
            {"\xC3\xD1"
             "1234567",
             {Fault::kNotDigit, 1, '\xC3'}},
            {"US1234567", {Fault::kNotDigit, 1, 'U'}},
            {"DE", {Fault::kLength, 0, 0, 2, 9}},
            {"DENMARK", {Fault::kLength, 0, 0, 7, 9}},
            {"DE1234567\xC1", {Fault::kLength, 0, 0, 10, 9}},
            {"094019245 12345678", {Fault::kSeparators}},
            {"094019245,0123456783", {Fault::kLength, 0, 0, 20, 9}},
            {"E+7", {Fault::kLength, 0, 0, 3, 9}},
        });
}

TEST(WhyNotAmka, TheFirstRuleThatFails) {
    ExpectReasons(
        checks::WhyNotAmka,
        {
            {"01018012342", {}},
            {"01018012342 ", {}},
            {"010180123420", {Fault::kLength, 0, 0, 12, 11}},
            {"01018012", {Fault::kLength, 0, 0, 8, 11}},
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
    ExpectReasons(checks::WhyNotAmka,
                  {
                      // 01018012342 in a General cell; a day 00 makes no date.
                      {"1018012342", ZerosLost(10, "01018012342", true)},
                      {"0101801234", ZerosLost(10, "00101801234", false)},
                      {"018012342", ZerosLost(9, "00018012342", false)},
                      {"1.01801E+10", {Fault::kScientific}},
                      {"1018012342.0", Showing(Fault::kZeroFraction, ".", 1)},
                      {"0101-801-2342", {Fault::kSeparators}},
                      {"01-18012342", {Fault::kSeparators}},
                      {"010180 12342", {Fault::kSeparators}},
                      {"1 018012342", {Fault::kSeparators}},
                      {"01.01.80.12342", {Fault::kSeparators}},
                      {"01018012342; 01018012343", Numbers(2)},
                      // An AFM's prefix or another country's VAT number is nothing to an AMKA.
                      {"EL01018012342", {Fault::kLength, 0, 0, 13, 11}},
                      {"DE018012342", {Fault::kNotDigit, 1, 'D'}},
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
            {"GR1601101250000000012300695", Showing(Fault::kCountryCode, "GR")},
            {"GR16 0110 1250 0000 0001 2300 695", Showing(Fault::kCountryCode, "GR")},
            {"gr1601101250000000012300695", Showing(Fault::kCountryCode, "gr")},
            // The keys of G and R on the Greek layout, either case, or a mix.
            {"\xC3\xD1"
             "1601101250000000012300695",
             Showing(Fault::kCountryCode, "\xC3\xD1")},
            {"\xE3\xF1 16 0110", Showing(Fault::kCountryCode, "\xE3\xF1")},
            {"G\xD1"
             "1601101250000000012300695",
             Showing(Fault::kCountryCode, "G\xD1")},
            {"1601 1012 5000 0000 0123 0069 5", {Fault::kSeparators}},
            {"16-0110-1250-0000-0001-2300-695", {Fault::kSeparators}},
            {"1601.1012.5000.0000.0123.0069.5", {Fault::kSeparators}},
            {"1601101250000000012300695 8201234567890123456789012", Numbers(2)},
            {"1601 1012 5000 0000 0123 0069 5, 8201 2345 6789 0123 4567 8901 2", Numbers(2)},
            {"1601101250000000012300695.00", Showing(Fault::kZeroFraction, ".", 2)},
            // A spreadsheet never drops an IBAN's zeros: it writes it in scientific notation.
            {"701101250000000012300695", {Fault::kLength, 0, 0, 24, 25}},
            {"70110125000000001230069", {Fault::kLength, 0, 0, 23, 25}},
            // An AFM's "EL", or another country's VAT number, is no IBAN damage.
            {"EL01101250000000012300695", {Fault::kNotDigit, 1, 'E'}},
            {"DE01101250000000012300695", {Fault::kNotDigit, 1, 'D'}},
        });
}

TEST(WhyNot, NeverNamesADigitThatWouldPass) {
    // No reason carries a digit of its own: a non-digit character, the text's letters or mark,
    // a position and counts; a number with lost zeros, only its zeros and its digits as given.
    for (const std::string& text : checks_test::SampleTexts()) {
        for (const WhyNot whyNot : {checks::WhyNotAfm, checks::WhyNotAmka, checks::WhyNotIban}) {
            const Reason reason = whyNot(text);
            if (reason.fault == Fault::kNotDigit) {
                EXPECT_FALSE(reason.character >= '0' && reason.character <= '9') << Shown(text);
            } else {
                EXPECT_EQ(reason.character, 0) << Shown(text);
            }
            for (const char c : reason.shown) {
                EXPECT_FALSE(c >= '0' && c <= '9') << Shown(text);
            }
            const std::string_view restored(reason.restored.data(), reason.restored.size());
            if (reason.fault == Fault::kLeadingZeroLost) {
                const std::string_view digits = checks::StripBlanks(text);
                const std::size_t zeros = static_cast<std::size_t>(reason.expected) - digits.size();
                EXPECT_EQ(restored.substr(0, static_cast<std::size_t>(reason.expected)),
                          std::string(zeros, '0') + std::string(digits))
                    << Shown(text);
            } else {
                EXPECT_EQ(restored, std::string(reason.restored.size(), '\0')) << Shown(text);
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
        ExpectNoneExactlyWhenWellFormed("\xC5\xCB" + text);
        ExpectNoneExactlyWhenWellFormed("DE" + text);
        ExpectNoneExactlyWhenWellFormed(text + " ");
        ExpectNoneExactlyWhenWellFormed(" " + text);
        ExpectNoneExactlyWhenWellFormed(text + ".0");
        ExpectNoneExactlyWhenWellFormed(text + " " + text);
        ExpectNoneExactlyWhenWellFormed(text.substr(text.empty() ? 0 : 1));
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
