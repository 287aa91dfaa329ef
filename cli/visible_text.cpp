// SPDX-License-Identifier: MIT
#include "cli/visible_text.h"

#include <cstddef>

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
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            escape(text[i]);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) - 0x80u < 0x20u) {
            escape(text[i]);
            escape(text[++i]);
        } else {
            shown += text[i];
        }
    }
    return shown;
}

}  // namespace cli
