// SPDX-License-Identifier: MIT
#include "codepage/utf8.h"

namespace codepage {

// Takes the length from the lead byte and checks each continuation byte against its range: only
// the first is narrowed. For "\xED\xA0\x80", ED allows at most 9F, so A0 gives 0 as an encoded
// surrogate.
std::size_t WellFormedLength(std::string_view text) noexcept {
    if (text.empty()) {
        return 0;
    }
    const Utf8Lead lead = LeadOf(static_cast<unsigned char>(text[0]));
    // A byte that begins no sequence makes this 0; the next test rejects it before it is used.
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
        // Only one byte is skipped, so a well-formed character right after a bad byte is still
        // decoded.
        if (length == 0) {
            utf16 += u'\uFFFD';
            text.remove_prefix(1);
            continue;
        }
        // The lead's bits, then six bits from each continuation byte.
        char32_t c = LeadOf(static_cast<unsigned char>(text[0])).bits;
        for (std::size_t i = 1; i < length; ++i) {
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        }
        // Above the 16-bit range, the code point becomes a surrogate pair. U+1F600 minus 0x10000
        // is 0xF600, giving D83D (0xF600 >> 10 = 0x3D) and DE00 (0xF600 & 0x3FF = 0x200).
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

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate with a low one right after it joins into one code point, and the index
        // skips the low half. A lone high or a lone low half becomes U+FFFD.
        if (c >= 0xD800 && c < 0xE000) {
            const bool paired =
                c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
            c = paired ? 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00) : 0xFFFD;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            utf8 += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            // A joined pair is at most U+10FFFF, so four bytes are enough.
            utf8 +=
                {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                 static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    return utf8;
}

}  // namespace codepage
