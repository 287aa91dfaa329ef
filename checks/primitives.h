// SPDX-License-Identifier: MIT
// Text and number primitives shared by the identifier checks: blank
// stripping, substrings by position, the worth of a digit and the strict
// integer conversion of the date fields. For example StripBlanks(" 12\r\n")
// is "12", Piece("abc", 3, 25) is "c", DigitValue("7a", 2) is 0 and
// StrictInteger("xA") is 10.
//
// All positions count from 1. Arithmetic over integers is 32-bit two's
// complement with wrap-around; it is done in std::uint32_t and converted back,
// so no signed overflow can occur. The small primitives are defined here so
// that the checks can inline them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checks/EConvertError.h"
#include "checks/internal/digits.h"

namespace checks {

// The text a check examines: 8-bit characters compared by byte value
// (Windows-1253 on a Greek system). It may be empty and need not be
// NUL-terminated.
using CheckText = std::string_view;

// True means well formed.
using Verdict = bool;

// Removes every leading and trailing byte 0x00 to 0x20 (space and control
// characters); bytes inside the text stay. A text of blanks alone gives the
// empty text. Never fails; the result views `text`.
[[nodiscard]] constexpr CheckText StripBlanks(CheckText text) noexcept {
    // Compared unsigned: a Windows-1253 letter is a negative char.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The characters of `text` from position `start` onward, at most `count` of
// them. A `start` of 0 or less counts as 1; a `start` past the end, a negative
// `count` or an empty text give the empty text. Never fails; the result views
// `text`.
[[nodiscard]] constexpr CheckText Piece(CheckText text, int start, int count) noexcept {
    const std::size_t first = start <= 0 ? 0 : static_cast<std::size_t>(start) - 1;
    if (count < 0 || first >= text.size()) {
        return {};
    }
    return text.substr(first, static_cast<std::size_t>(count));
}

// The worth of the one-character piece Piece(text, position, 1): 0 to 9 for
// '0' to '9', 0 for any other byte and for a position past the end. Because
// of Piece, a position of 0 or less reads the first character. Never fails.
[[nodiscard]] constexpr int DigitValue(CheckText text, int position) noexcept {
    const CheckText piece = Piece(text, position, 1);
    return piece.empty() ? 0 : internal::DigitWorth(piece.front());
}

// Converts the whole of `text` to a 32-bit integer: leading spaces (0x20
// only), one optional sign '-' or '+', then either decimal digits or a
// hexadecimal marker ("$", "x", "X", "0x" or "0X") with hexadecimal digits,
// and nothing else. Decimal values must lie in [-2147483648, 2147483647];
// hexadecimal values up to 0xFFFFFFFF are taken as the 32 bits of the result
// ("$FFFFFFFF" is -1). Throws EConvertError with the message
// "'<text>' is not a valid integer value" on any other text, the empty one
// included.
[[nodiscard]] std::int32_t StrictInteger(CheckText text);

}  // namespace checks
