// SPDX-License-Identifier: MIT
// The plain rules of the three checks, one step after another as the
// identifiers' rules are written, beside the fast paths that CheckAfm,
// CheckAmka and CheckIban take. Each plain rule gives the same verdict and
// the same error as its check on every text; the tests and the fuzzer hold
// the two to that. LenientAfm("A00000000") is true, PlainAfm("A00000000")
// false.
#pragma once

#include <cstdint>

#include "checks/calendar.h"
#include "checks/primitives.h"

namespace checks::internal {

// The AFM rule over the text as entered: the stripped text has 9 characters,
// and the worth of the last character of `text` equals
// ((2 * v) rem 11) rem 10, where v is the doubling sum of the worths of all
// the characters before it (v := worth + 2 * v, wrapping modulo 2^32).
// Non-digits are worth 0 and blanks count as positions. Never fails.
[[nodiscard]] Verdict LenientAfm(CheckText text) noexcept;

// The AMKA rule over the text as entered. It first converts the day, month
// and year fields Piece(text, 1, 2), Piece(text, 3, 2) and Piece(text, 5, 2)
// with StrictInteger, in that order and whatever the length, and throws the
// first one's EConvertError. Then it is true when the stripped text has 11
// characters, the fields make a calendar date (each taken as its low 16
// bits; a year word below 15 stands for 2000 plus it, any other for 1900
// plus it, wrapping in 16 bits), and LuhnSum(text) is 0 modulo 10.
// Non-digits are worth 0 in the Luhn sum and blanks count as positions.
[[nodiscard]] Verdict LenientAmka(CheckText text);

// The AMKA's birth-date rule over its day, month and two-digit year as StrictInteger gives
// them: each taken as its low 16 bits, a year word below 15 standing for 2000 plus it and any
// other for 1900 plus it (wrapping in 16 bits), they make a calendar date. IsAmkaDate(1, 1, 80)
// is 1 January 1980; a month of -1 is the word 65535, no month.
[[nodiscard]] constexpr bool IsAmkaDate(std::int32_t day, std::int32_t month,
                                        std::int32_t yy) noexcept {
    const auto word = [](std::int32_t field) { return static_cast<std::uint16_t>(field); };
    const std::uint16_t lowYy = word(yy);
    const std::uint16_t year = static_cast<std::uint16_t>(lowYy + (lowYy < 15 ? 2000u : 1900u));
    return IsCalendarDate(year, word(month), word(day));
}

// True when `checkDigits` lie in 2 to 98, as ISO 13616 computes them: 98
// less a remainder modulo 97. 00, 01 and 99 pass the remainder where 97, 98
// and 02 would, but no bank issues them.
[[nodiscard]] constexpr bool IssuedCheckDigits(int checkDigits) noexcept {
    return checkDigits >= 2 && checkDigits <= 98;
}

// The IBAN rule over the text as entered: the stripped text has 25
// characters, the number made of Piece(text, 3, 25), then "1627", then
// Piece(text, 1, 2) leaves 1 modulo 97, and the worths of the first two
// characters as check digits are IssuedCheckDigits. Non-digits are worth 0
// and blanks count as positions. Never fails.
[[nodiscard]] Verdict LenientIban(CheckText text) noexcept;

// DigitsVerdict (verdict.h) under each lenient rule: the verdicts of
// CheckAfm, CheckAmka and CheckIban reached the plain way, and for PlainAmka
// the same EConvertError.
[[nodiscard]] Verdict PlainAfm(CheckText text) noexcept;
[[nodiscard]] Verdict PlainAmka(CheckText text);
[[nodiscard]] Verdict PlainIban(CheckText text) noexcept;

}  // namespace checks::internal
