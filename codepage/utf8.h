// SPDX-License-Identifier: MIT
// UTF-8 sequences: the one reading of which bytes make a well-formed character, shared by the
// conversion into the code page and by the batch command's terminal output.
//
// Example: WellFormedLength("\xCE\xA9x") is 2 (Ω); WellFormedLength("\xE0\x82\x9B") is 0, an
// overlong form of U+009B.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace codepage {

// What the first byte of a UTF-8 sequence tells.
struct Utf8Lead {
    int continuation;       // continuation bytes that follow; -1 for a byte that begins none
    unsigned char lowest;   // the range of the first continuation byte, narrower after E0, ED,
    unsigned char highest;  // F0 and F4: no overlong form, no surrogate, nothing above U+10FFFF
    char32_t bits;          // the code point's bits that the first byte carries
};

// The lead of `byte`: 00..7F begin a character of their own, C2..F4 a longer one; 80..C1 and
// F5..FF begin none. Never fails.
[[nodiscard]] constexpr Utf8Lead LeadOf(unsigned char byte) noexcept {
    if (byte < 0x80) {
        return {0, 0x80, 0xBF, byte};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {1, 0x80, 0xBF, byte & 0x1Fu};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return {2, static_cast<unsigned char>(byte == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(byte == 0xED ? 0x9F : 0xBF), byte & 0x0Fu};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        return {3, static_cast<unsigned char>(byte == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(byte == 0xF4 ? 0x8F : 0xBF), byte & 0x07u};
    }
    return {-1, 0x80, 0xBF, 0};
}

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when none does (an empty
// text, a stray continuation byte, an overlong form, an encoded surrogate, a code point above
// U+10FFFF, a sequence cut short). Never fails.
[[nodiscard]] std::size_t WellFormedLength(std::string_view text) noexcept;

// `text` in UTF-16, each byte that begins no well-formed sequence as U+FFFD; for a message that
// quotes a file's name, say, shown by Windows. Utf8ToUtf16("\xCE\xA9\xFF") is u"\u03A9\uFFFD".
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);

// `text` in UTF-8, each surrogate that is not half of a pair as U+FFFD; for a text that a window
// system gives, such as a file's name on Windows. Utf16ToUtf8(u"\u03A9\xD800") is
// "\xCE\xA9\xEF\xBF\xBD".
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace codepage
