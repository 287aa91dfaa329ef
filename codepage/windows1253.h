// SPDX-License-Identifier: MIT
// Κωδικοσελίδα Windows-1253 (Greek code page): the system's 8-bit code page, in which the checks
// read a text and in which error messages carry the user's bytes. The one table of the code page
// in the program.
#pragma once

#include <string>
#include <string_view>

namespace codepage {

// The character for an unassigned byte.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The character that `byte` stands for: 0x00..0x7F as ASCII, 0x80..0xFF by the code page's
// table. The seventeen bytes that the code page leaves unassigned give U+FFFD. Never fails.
[[nodiscard]] char32_t Windows1253Character(unsigned char byte) noexcept;

// The byte that stands for `character`, or '?' for a character outside the code page: never
// 0x1A, never a best-fit neighbour (a full-width or superscript digit is not an ASCII digit).
// U+FFFD and surrogates are outside. Never fails.
[[nodiscard]] char Windows1253Byte(char32_t character) noexcept;

// `bytes` decoded as by Windows1253Character, in UTF-16: one unit per byte, as every character
// of the code page lies below U+10000. Never fails.
[[nodiscard]] std::u16string Windows1253ToUtf16(std::string_view bytes);

// `text`, UTF-16 as the window systems hold an edit box's text, as Windows-1253 bytes: one byte
// per character, a surrogate pair being one character, by Windows1253Byte. A character outside
// the code page, an unpaired surrogate included, becomes exactly one "?". Never fails.
[[nodiscard]] std::string Utf16ToWindows1253(std::u16string_view text);

// `bytes` decoded as by Windows1253Character, in UTF-8: one to three bytes per byte, U+FFFD
// (EF BF BD) for an unassigned byte. NUL and control bytes pass through.
[[nodiscard]] std::string Windows1253ToUtf8(std::string_view bytes);

}  // namespace codepage
