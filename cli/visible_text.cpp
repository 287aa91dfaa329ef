// SPDX-License-Identifier: MIT
#include "cli/visible_text.h"

#include <algorithm>
#include <cstddef>

#include "codepage/utf8.h"

namespace cli {

std::string VisibleText(std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    const auto escape = [&shown, kHex](char c) {
        const auto byte = static_cast<unsigned char>(c);
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
    };
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        const std::size_t sequence = codepage::WellFormedLength(text);
        // A byte that begins no character stands alone; it may still be a control to a
        // terminal in an 8-bit mode (0x9B is its CSI).
        const std::size_t length = std::max<std::size_t>(sequence, 1);
        const bool control =
            byte < 0x20 || byte == 0x7F ||
            (sequence == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
        if (sequence == 0 || control) {
            for (const char c : text.substr(0, length)) {
                escape(c);
            }
        } else {
            shown.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return shown;
}

}  // namespace cli
