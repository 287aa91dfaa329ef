// SPDX-License-Identifier: MIT
#include "checks/internal/mod97.h"

#include "checks/internal/digits.h"

namespace checks::internal {

std::uint32_t Mod97(std::uint32_t prefix, CheckText text) noexcept {
    std::uint32_t remainder = prefix % 97;
    for (const char c : text) {
        remainder = (remainder * 10 + static_cast<std::uint32_t>(DigitWorth(c))) % 97;
    }
    return remainder;
}

}  // namespace checks::internal
