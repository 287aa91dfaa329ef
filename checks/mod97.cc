#include "checks/mod97.h"

namespace checks {

std::int32_t Mod97Chain(std::int32_t value, CheckText text) noexcept {
    for (const char c : text) {
        value = DigitWorth(c) + 10 * (value % 97);
    }
    return value;
}

}  // namespace checks
