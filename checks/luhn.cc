#include "checks/luhn.h"

#include <cstddef>

namespace checks {

std::int32_t LuhnSum(CheckText text) noexcept {
    // One sum of worths and one of the tens digits of the doubled worths,
    // added at the end; both wrap through std::uint32_t.
    std::uint32_t worths = 0;
    std::uint32_t tens = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t worth = static_cast<std::uint32_t>(DigitWorth(text[i]));
        // Index i is position i + 1, so odd indices are the even positions.
        if (i % 2 == 1) {
            worth *= 2u;
        }
        worths += worth;
        tens += worth / 10u;
    }
    return static_cast<std::int32_t>(worths + tens);
}

}  // namespace checks
