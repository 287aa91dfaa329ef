// SPDX-License-Identifier: MIT
// Eight characters at a time, for the fast paths of the checks: a number of
// fixed length is loaded as 64-bit words, and all eight bytes of a word are
// tested and weighed at once, in portable C++. The word of "12345678" less
// kZeros has the worths 1 to 8 in its bytes, and its decimal pairs 12, 34, 56
// and 78.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "checks/internal/digits.h"

namespace checks::internal {

// 1 in every byte: a multiple of it copies a byte into each.
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// '0' in every byte: a word of digits less this is their worths.
inline constexpr std::uint64_t kZeros = '0' * kEveryByte;

// The eight bytes from `bytes` on, the first in the lowest byte of the word.
[[nodiscard]] inline std::uint64_t LoadWord(const char* bytes) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// Zero exactly when every byte of `word` is an ASCII digit, IsDigit for eight
// bytes at once: a byte less '0' and the byte plus 0x46 both keep the top bit
// clear only for '0' to '9'.
// A borrow or carry between bytes starts only at a byte that fails, and
// every byte below the lowest that fails is computed exactly, so that one
// shows.
[[nodiscard]] constexpr std::uint64_t NonDigits(std::uint64_t word) noexcept {
    return ((word - kZeros) | (word + 0x46 * kEveryByte)) & (0x80 * kEveryByte);
}

// True when `text` is `length` ASCII digits and nothing else, the text that
// a check's fast path takes. Tested eight at a time: the words that end at
// the text's end, and a word at its start, which may overlap the one after
// it; `length` is at least 8.
[[nodiscard]] inline bool IsDigitsOf(std::string_view text, std::size_t length) noexcept {
    if (text.size() != length) {
        return false;
    }
    std::uint64_t nonDigits = NonDigits(LoadWord(text.data()));
    // Unrolled: at most three words, and no loop to run for them.
#pragma GCC unroll 4
    for (auto at = static_cast<std::ptrdiff_t>(length) - 8; at > 0; at -= 8) {
        nonDigits |= NonDigits(LoadWord(text.data() + at));
    }
    return nonDigits == 0;
}

// The digits of a word of worths joined in pairs: byte 2k holds 10 times
// worth 2k plus worth 2k + 1, at most 99, the number that those two digits
// make; the odd bytes hold what is left over.
[[nodiscard]] constexpr std::uint64_t DecimalPairs(std::uint64_t worths) noexcept {
    return worths * 10 + (worths >> 8);
}

}  // namespace checks::internal
