// SPDX-License-Identifier: MIT
// Why a text is not a well-formed AFM, AMKA or Greek IBAN: the first rule that fails, in the
// order in which the identifier's rule is written, after the damages that a spreadsheet does to
// a number. WhyNotAfm("123456784") is {Fault::kCheckDigit}; WhyNotAfm("94019245") is
// {Fault::kLeadingZeroLost}; WhyNotIban("GR1601101250000000012300695") is {Fault::kCountryCode}.
// A reason never names the digit that would make the number pass.
#pragma once

#include <cstdint>

#include "checks/primitives.h"

namespace checks {

// In the order in which they are tried. Each of the first five is a damage of its own, tried on
// the text without its surrounding blanks (StripBlanks), before the identifier's rule:
enum class Fault {
    kNone,  // well formed: exactly when the check says true
    // Digits, then optionally "." or "," and digits, then "E" or "e", an optional sign and
    // digits, and nothing else: "1.60110125E+24", "9.4E+7", "1,60110125E+24".
    kScientific,
    // An IBAN that begins with "GR" (either letter in either case) followed, after any
    // separators (below), by a digit: the country code, which is not typed.
    kCountryCode,
    // An AFM that begins with "EL" (either letter in either case) followed, after any
    // separators, by a digit: its VAT form.
    kVatPrefix,
    // Separators inside the number: a text that begins and ends with a digit and holds nothing
    // but digits and at least one IsSeparator: "0101-801-2342", "1601 1012 5000 ...".
    kSeparators,
    // An AFM of 8 digits, or an AMKA of 10, whose first digit is not 0: a spreadsheet dropped
    // a leading zero, perhaps. `length` and `expected` as for kLength.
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

    friend bool operator==(const Reason&, const Reason&) = default;
};

// The separators that people write inside a number, which kSeparators names and --normalise
// takes away: the space, the no-break space (0xA0 in Windows-1253) and the hyphen "-". Other
// blanks, a tab or a NUL, are no separators: they are characters that are not digits.
[[nodiscard]] constexpr bool IsSeparator(char c) noexcept {
    return c == ' ' || c == '\xA0' || c == '-';
}

// The reason that `text` is not a well-formed AFM, AMKA or IBAN without "GR"; Fault::kNone
// exactly when CheckAfm, CheckAmka or CheckIban says true. Never fails: an AMKA whose date
// field is not a number, for which CheckAmka throws, gets a reason that is not kNone (its first
// bad character, or kBlankAround, ...). Meant for texts that the check has judged not well
// formed; slower than the check.
[[nodiscard]] Reason WhyNotAfm(CheckText text) noexcept;
[[nodiscard]] Reason WhyNotAmka(CheckText text) noexcept;
[[nodiscard]] Reason WhyNotIban(CheckText text) noexcept;

}  // namespace checks
