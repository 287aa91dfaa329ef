// ΑΦΜ, Αριθμός Φορολογικού Μητρώου (Greek tax registration number): nine
// digits, the last a check digit over the first eight weighted 256, 128, ...,
// 2, their sum taken modulo 11 and then modulo 10.
#pragma once

#include "checks/primitives.h"

namespace checks {

// The AFM rule over the text as entered: the stripped text has 9 characters,
// and the worth of the last character of `text` equals
// ((2 * v) rem 11) rem 10, where v is the doubling sum of the worths of all
// the characters before it (v := worth + 2 * v, wrapping modulo 2^32).
// Non-digits are worth 0 and blanks count as positions. Never fails.
[[nodiscard]] Verdict LenientAfm(CheckText text) noexcept;

// True when `text` is a well-formed AFM: LenientAfm accepts both the text as
// entered and the text without its surrounding blanks, which must be nine
// ASCII digits (see DigitsVerdict). Blanks before the digits never matter;
// blanks after them are read as the check character and so make the text
// not well formed unless that reading passes too, as it does for
// "000000000 ". Never fails.
[[nodiscard]] Verdict CheckAfm(CheckText text) noexcept;

}  // namespace checks
