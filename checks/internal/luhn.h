// SPDX-License-Identifier: MIT
// The Luhn (mod 10) sum, over every position of a text as entered. The AMKA
// "01018012342" sums to 30, a multiple of 10.
#pragma once

#include <cstdint>

#include "checks/primitives.h"

namespace checks::internal {

// The Luhn worth of a digit at an even position: doubled, plus its tens digit
// (1) when that reaches 10.
[[nodiscard]] constexpr std::uint32_t LuhnDoubled(std::uint32_t digit) noexcept {
    return 2 * digit + (digit >= 5 ? 1 : 0);
}

// The Luhn sum of `text` counted from its first character: every character
// is worth DigitWorth, the worth at each even position (2, 4, ...) is doubled,
// and a doubled worth of 10 or more adds 1 more (its tens digit). The sum
// wraps modulo 2^32 and is 0 modulo 10 exactly when the Luhn test passes, the
// last character being the check digit for a text of odd length. Never fails.
[[nodiscard]] std::int32_t LuhnSum(CheckText text) noexcept;

}  // namespace checks::internal
