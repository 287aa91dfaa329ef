// SPDX-License-Identifier: MIT
#include "codepage/utf8.h"

namespace codepage {

std::size_t WellFormedLength(std::string_view text) noexcept {
    if (text.empty()) {
        return 0;
    }
    const Utf8Lead lead = LeadOf(static_cast<unsigned char>(text[0]));
    const auto length = static_cast<std::size_t>(lead.continuation + 1);
    if (lead.continuation < 0 || length > text.size()) {
        return 0;
    }
    unsigned char lowest = lead.lowest;
    unsigned char highest = lead.highest;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < lowest || byte > highest) {
            return 0;
        }
        lowest = 0x80;
        highest = 0xBF;
    }
    return length;
}

}  // namespace codepage
