// SPDX-License-Identifier: MIT
// Why a text is not a well-formed AFM, AMKA or Greek IBAN: the first rule that fails, in the
// order in which the identifier's rule is written, after the damages that a spreadsheet or the
// way people write a number do to it. WhyNotAfm("123456784") is {Fault::kCheckDigit};
// WhyNotAfm("94019245") is kLeadingZeroLost with `restored` "094019245", which passes;
// WhyNotIban("GR1601101250000000012300695") is kCountryCode with `shown` "GR".
// A reason never names a digit that would make the number pass, with one exception: a text of
// digits alone that is one or two digits short of an AFM or AMKA is shown with its leading
// zeros put back, and whether it passes so, since those zeros are the spreadsheet's loss and
// no guess at the rest.
//
// The damages' rules are declared here too, for --normalise (cli/normalise.h), which undoes
// what they find: one rule for both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "checks/internal/digits.h"
#include "checks/primitives.h"

namespace checks {

// In the order in which they are tried. The damages come first, each tried on the text without
// its surrounding blanks (StripBlanks), before the identifier's rule:
enum class Fault {
    kNone,  // well formed: exactly when the check says true
    // Digits, then optionally "." or "," and digits, then "E" or "e", an optional sign and
    // digits, and nothing else: "1.60110125E+24", "9.4E+7", "1,60110125E+24".
    kScientific,
    // An AFM that is the VAT number of another country: two Latin letters, either case, of
    // IsForeignVatPrefix, then ASCII letters, digits, separators (IsSeparatorAt) and at least
    // one digit: "DE123456789", "ATU12345678", "CHE-123.456.789". `shown`: the two letters.
    kForeignVat,
    // Two or more numbers of the identifier, as NumbersIn finds them: "094019245 123456783",
    // "094019245, 123456783 / 111111111". `count`: how many.
    kSeveralNumbers,
    // An IBAN that begins with "GR" (PrefixLength): the country code, which is not typed.
    // `shown`: the two letters as the text has them, "GR", "gr", "ΓΡ" or "GΡ".
    kCountryCode,
    // An AFM that begins with "EL" (PrefixLength): its VAT form. `shown` as for kCountryCode.
    kVatPrefix,
    // A number with a fraction of zeros, ZeroFractionLength: "094019245.0", "94019245,00", as
    // a spreadsheet writes a number. `shown[0]`: the decimal mark; `count`: the zeros after it.
    kZeroFraction,
    // Separators inside the number: a text that begins and ends with a digit and holds nothing
    // but digits and at least one IsSeparatorAt: "0101-801-2342", "094.019.245".
    kSeparators,
    // Digits alone, one or two fewer than an AFM's or an AMKA's (LostZeros), whatever the first
    // digit: a spreadsheet dropped leading zeros, perhaps. `length` and `expected` as for
    // kLength; `restored`: its first `expected` bytes are the text with its zeros put back;
    // `restoredWellFormed`: whether the check says true for them.
    kLeadingZeroLost,
    // Then the identifier's rule, step by step:
    kLength,       // not the identifier's number of characters: `length` has, `expected` wanted
    kNotDigit,     // the first character that is not an ASCII digit: `character` at `position`
    kBlankAround,  // digits that would pass alone, but blanks around them shift their positions
    kDate,         // an AMKA whose first six digits are no calendar date (DDMMYY)
    kCheckDigit,   // the AFM's check digit does not match
    kLuhn,         // the AMKA fails the Luhn test
    kUnissuedCheckDigits,  // IBAN check digits 00, 01 or 99, which no bank issues
    kMod97,                // the IBAN fails the modulo-97 test
};

struct Reason {
    Fault fault = Fault::kNone;
    std::uint64_t position =
        0;               // kNotDigit: where, from 1, in the text as given (blanks before counted)
    char character = 0;  // kNotDigit: the byte, in the code page (Windows-1253)
    std::uint64_t length =
        0;             // kLength, kLeadingZeroLost: characters without the blanks around them
    int expected = 0;  // kLength, kLeadingZeroLost: the identifier's number: 9, 11 or 25
    // kForeignVat, kCountryCode, kVatPrefix, kZeroFraction: bytes of the text, in the code page.
    std::array<char, 2> shown{};
    std::uint64_t count = 0;          // kSeveralNumbers: the numbers; kZeroFraction: the zeros
    std::array<char, 11> restored{};  // kLeadingZeroLost
    bool restoredWellFormed = false;  // kLeadingZeroLost

    friend bool operator==(const Reason&, const Reason&) = default;
};

// The reason that `text` is not a well-formed AFM, AMKA or IBAN without "GR"; Fault::kNone
// exactly when CheckAfm, CheckAmka or CheckIban says true. Never fails and never allocates: an
// AMKA whose date field is not a number, for which CheckAmka throws, gets a reason that is not
// kNone (its first bad character, or kBlankAround, ...). Meant for texts that the check has
// judged not well formed; slower than the check.
[[nodiscard]] Reason WhyNotAfm(CheckText text) noexcept;
[[nodiscard]] Reason WhyNotAmka(CheckText text) noexcept;
[[nodiscard]] Reason WhyNotIban(CheckText text) noexcept;

// The damages, over a text without the blanks around it.

enum class Identifier { kAfm, kAmka, kIban };

// The separators that people write inside a number, which kSeparators names and --normalise
// takes away wherever they are: the space, the no-break space (0xA0 in Windows-1253) and the
// hyphen "-". Other blanks, a tab or a NUL, are no separators: they are characters that are not
// digits.
[[nodiscard]] constexpr bool IsSeparator(char c) noexcept {
    return c == ' ' || c == '\xA0' || c == '-';
}

// The byte at `at`, before the end of `text`, is an IsSeparator, or a dot between two digits, as in
// "094.019.245"; a dot elsewhere ("1..2", ".5") is none.
[[nodiscard]] constexpr bool IsSeparatorAt(CheckText text, std::size_t at) noexcept {
    if (text[at] != '.') {
        return IsSeparator(text[at]);
    }
    return at > 0 && at + 1 < text.size() && internal::IsDigit(text[at - 1]) &&
           internal::IsDigit(text[at + 1]);
}

// The bytes of the prefix that begins `text` and of the separators (IsSeparator) after it, up
// to the digit that must follow them; 0 when there is none. The prefix is an AFM's "EL" or an
// IBAN's "GR", each letter Latin or Greek (as it comes out on the Greek keyboard layout: "ΕΛ",
// "ΓΡ") in either case: "EL 094019245" gives 3, "ΕΛ094019245" and "Eλ094019245" 2, "ELLAS",
// "EL" and "EL.094019245" 0. An AMKA has none.
[[nodiscard]] std::size_t PrefixLength(Identifier identifier, CheckText text) noexcept;

// `text` is a number in scientific notation, as a spreadsheet shows a long one:
// "1.60110125E+24", "8,0026E+24", "1E+20"; its digits are lost.
[[nodiscard]] bool IsScientific(CheckText text) noexcept;

// The two letters, either case, are the VAT prefix of a European country other than Greece:
// AT BE BG CY CZ DE DK EE ES FI FR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK, and GB, XI
// (Northern Ireland), CH and NO. "EL" is not.
[[nodiscard]] bool IsForeignVatPrefix(char first, char second) noexcept;

// The bytes of the fraction of zeros that ends `text`, a number of digits alone before it, as
// a spreadsheet writes a number: "094019245.0" gives 2, "94019245,00" 3; "094.019.245.0",
// "12.5", "12." and ".0" give 0.
[[nodiscard]] std::size_t ZeroFractionLength(CheckText text) noexcept;

// How many numbers of the identifier `text` holds, when it holds two or more; otherwise 0. The
// text is split at "|", ",", ";", "/" and "+" when it holds any of them, and otherwise at runs
// of blanks (bytes 0x00 to 0x20); each piece, without the blanks around it, must begin and end
// with a digit and hold the identifier's number of digits and nothing else but IsSeparatorAt:
// "094019245 123456783" and "094 019 245; 123-456-783" give 2, "094019245 12345678" 0.
[[nodiscard]] std::size_t NumbersIn(Identifier identifier, CheckText text) noexcept;

// The leading zeros that `text` may have lost: 1 or 2 when it is ASCII digits alone, one or two
// fewer than an AFM's 9 or an AMKA's 11, whatever its first digit; otherwise 0. An IBAN is
// never short of zeros: a spreadsheet writes it in scientific notation. `numberCell`: the text
// is a workbook's number cell, which keeps none of its leading zeros, so that all of them, up
// to all but one digit, are lost: "4019245" gives 2, and "245" 6.
[[nodiscard]] std::size_t LostZeros(Identifier identifier, CheckText text,
                                    bool numberCell = false) noexcept;

// The reason kLeadingZeroLost for `text`, digits alone that have lost `zeros` leading zeros
// (LostZeros, 1 to all but one of the identifier's digits).
[[nodiscard]] Reason LeadingZerosLost(Identifier identifier, CheckText text,
                                      std::size_t zeros) noexcept;

}  // namespace checks
