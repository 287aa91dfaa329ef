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

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string utf16;
    utf16.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = WellFormedLength(text);
        if (length == 0) {
            utf16 += u'\uFFFD';
            text.remove_prefix(1);
            continue;
        }
        char32_t c = LeadOf(static_cast<unsigned char>(text[0])).bits;
        for (std::size_t i = 1; i < length; ++i) {
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        }
        if (c >= 0x10000) {
            utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            utf16 += static_cast<char16_t>(c);
        }
        text.remove_prefix(length);
    }
    return utf16;
}

}  // namespace codepage
