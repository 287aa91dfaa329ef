// SPDX-License-Identifier: MIT
// Reasons as the tables of the reasons' tests write them, for the faults that carry bytes of the
// text or the number with its lost zeros.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "checks/reasons.h"

namespace checks_test {

// A reason that shows bytes of the text, its prefix, a country's letters or a decimal mark, and
// a count.
inline checks::Reason Showing(checks::Fault fault, std::string_view shown,
                              std::uint64_t count = 0) {
    checks::Reason reason{fault};
    std::copy(shown.begin(), shown.end(), reason.shown.begin());
    reason.count = count;
    return reason;
}

// Digits alone of `length`, shown as `restored` with the zeros put back, which passes or not.
inline checks::Reason ZerosLost(std::uint64_t length, std::string_view restored, bool wellFormed) {
    checks::Reason reason{checks::Fault::kLeadingZeroLost, 0, 0, length,
                          static_cast<int>(restored.size())};
    std::copy(restored.begin(), restored.end(), reason.restored.begin());
    reason.restoredWellFormed = wellFormed;
    return reason;
}

}  // namespace checks_test
