// SPDX-License-Identifier: MIT
#include "checks/internal/luhn.h"

#include <cstddef>

#include "checks/internal/digits.h"

namespace checks::internal {

std::int32_t LuhnSum(CheckText text) noexcept {
    // The sum wraps through std::uint32_t.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto worth = static_cast<std::uint32_t>(DigitWorth(text[i]));
        // Position i + 1 is even.
        sum += i % 2 == 1 ? LuhnDoubled(worth) : worth;
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace checks::internal
