// SPDX-License-Identifier: MIT
// The one test of an ASCII digit, and the worth of a character to the
// identifier rules. DigitWorth('7') is 7; DigitWorth('A') is 0.
#pragma once

#include <algorithm>
#include <string_view>

namespace checks::internal {

// True when the byte `c` is '0' to '9'. Compared unsigned: a Windows-1253
// letter is a negative char.
[[nodiscard]] constexpr bool IsDigit(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} <= 9u;
}

// The worth of one character: '0' to '9' give 0 to 9, every other byte 0.
[[nodiscard]] constexpr int DigitWorth(char c) noexcept {
    return IsDigit(c) ? c - '0' : 0;
}

// True when `text` is non-empty and every byte of it is an ASCII digit.
[[nodiscard]] constexpr bool IsDigitString(std::string_view text) noexcept {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

}  // namespace checks::internal
