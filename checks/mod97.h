// The remainder chain of ISO 7064 MOD 97-10, over a text as entered.
#pragma once

#include <cstdint>

#include "checks/primitives.h"

namespace checks {

// Continues the chain v := worth + 10 * (v rem 97) over every character of
// `text` in order, each character worth DigitWorth, starting from `value`
// (0 for a fresh chain). Chaining several texts gives the chain of their
// concatenation, so no joined copy is needed. The result stays in 0 to 969
// for a `value` in 0 to 969; never fails.
[[nodiscard]] std::int32_t Mod97Chain(std::int32_t value, CheckText text) noexcept;

}  // namespace checks
