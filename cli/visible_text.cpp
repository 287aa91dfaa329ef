// SPDX-License-Identifier: MIT
#include "cli/visible_text.h"

#include <algorithm>
#include <cstddef>

namespace cli {

namespace {

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it starts with a
// byte that begins none.
std::size_t SequenceLength(std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    const std::size_t length = first < 0x80   ? 1
                               : first < 0xC2 ? 0
                               : first < 0xE0 ? 2
                               : first < 0xF0 ? 3
                               : first < 0xF5 ? 4
                                              : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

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
        const std::size_t sequence = SequenceLength(text);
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
