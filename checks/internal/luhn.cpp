#include "checks/internal/luhn.h"

#include <array>
#include <cstddef>

namespace checks::internal {

std::int32_t LuhnSum(CheckText text) noexcept {
    // A doubled worth adds itself plus its tens digit: 2 * d + (2 * d) / 10.
    constexpr std::array<std::uint32_t, 10> kDoubled = {0, 2, 4, 6, 8, 11, 13, 15, 17, 19};
    // Pairs of an odd and an even position, then a last odd one; the sum
    // wraps through std::uint32_t.
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 1 < text.size(); i += 2) {
        sum += static_cast<std::uint32_t>(DigitWorth(text[i]));
        sum += kDoubled[static_cast<std::size_t>(DigitWorth(text[i + 1]))];
    }
    if (i < text.size()) {
        sum += static_cast<std::uint32_t>(DigitWorth(text[i]));
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace checks::internal
