// SPDX-License-Identifier: MIT
// The remainder modulo 97 behind ISO 7064 MOD 97-10, over a text as entered.
// The IBAN "8201234567890123456789012" rearranged, "01234567890123456789012"
// then "1627" then "82", leaves 1.
#pragma once

#include <cstdint>

#include "checks/primitives.h"

namespace checks::internal {

// The remainder modulo 97 of the decimal number whose digits are those of
// `prefix` followed by one digit per character of `text`, each worth
// DigitWorth (so a non-digit is a 0). Appending several texts in turn gives
// the remainder of their concatenation, so no joined copy is needed. Never
// fails.
//
// The IBAN rule's chain v := worth + 10 * (v rem 97) keeps v non-negative
// and congruent to that number, so its final v rem 97 is this remainder.
[[nodiscard]] std::uint32_t Mod97(std::uint32_t prefix, CheckText text) noexcept;

// 10^exponent modulo 97, the weight of a digit `exponent` places from the
// end of a number: the fast path weighs the digits with it.
[[nodiscard]] constexpr std::uint32_t PowerOfTenMod97(int exponent) noexcept {
    std::uint32_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power = power * 10 % 97;
    }
    return power;
}

}  // namespace checks::internal
