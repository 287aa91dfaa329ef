// The worth of a character to the identifier rules, and the test for a text
// of digits alone. DigitWorth('7') is 7; DigitWorth('A') is 0.
#pragma once

#include <string_view>

namespace checks::internal {

// The worth of one character: '0' to '9' give 0 to 9, every other byte 0.
[[nodiscard]] constexpr int DigitWorth(char c) noexcept {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// True when `text` is non-empty and every byte of it is an ASCII digit.
[[nodiscard]] constexpr bool IsDigitString(std::string_view text) noexcept {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace checks::internal
