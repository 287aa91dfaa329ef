// The remainder modulo 97 behind ISO 7064 MOD 97-10, over a text as entered.
#pragma once

#include <cstdint>

#include "checks/primitives.h"

namespace checks {

// The remainder modulo 97 of the decimal number whose digits are those of
// `prefix` followed by one digit per character of `text`, each worth
// DigitWorth (so a non-digit is a 0). Appending several texts in turn gives
// the remainder of their concatenation, so no joined copy is needed. Never
// fails.
//
// The IBAN rule's chain v := worth + 10 * (v rem 97) keeps v non-negative
// and congruent to that number, so its final v rem 97 is this remainder.
[[nodiscard]] std::uint32_t Mod97(std::uint32_t prefix, CheckText text) noexcept;

}  // namespace checks
