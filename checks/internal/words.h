// Eight characters at a time, for the fast paths of the checks: a number of
// fixed length is loaded as 64-bit words, and all eight bytes of a word are
// tested and weighed at once. The word of "12345678" has the worths 1 to 8 in
// its bytes, and its value in base 10 is 12345678.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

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

// Zero exactly when every byte of `word` is an ASCII digit: a byte less '0'
// and the byte plus 0x46 both keep the top bit clear only for '0' to '9'.
// A borrow or carry between bytes starts only at a byte that fails, and
// every byte below the lowest that fails is computed exactly, so that one
// shows.
[[nodiscard]] constexpr std::uint64_t NonDigits(std::uint64_t word) noexcept {
    return ((word - kZeros) | (word + 0x46 * kEveryByte)) & (0x80 * kEveryByte);
}

// True when the byte `c` is not an ASCII digit.
[[nodiscard]] constexpr bool NotDigit(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} > 9u;
}

// The value in base `Base` (at most 10) of eight worths of at most 9, one a
// byte, the first byte the most significant: adjacent bytes are joined into
// pairs, then the four pairs by two multiplications, each of which puts two
// weighted pairs in its upper half.
template <std::uint64_t Base>
[[nodiscard]] constexpr std::uint32_t ValueOfEight(std::uint64_t worths) noexcept {
    static_assert(Base >= 2 && Base <= 10);
    constexpr std::uint64_t kBase2 = Base * Base;
    constexpr std::uint64_t kBase4 = kBase2 * kBase2;
    constexpr std::uint64_t kBase6 = kBase4 * kBase2;
    constexpr std::uint64_t kFirstAndThirdPair = 0x000000FF000000FF;
    // Byte 2k now holds Base * worth 2k + worth 2k+1, at most 99.
    const std::uint64_t pairs = worths * Base + (worths >> 8);
    const std::uint64_t high = (pairs & kFirstAndThirdPair) * (kBase2 + (kBase6 << 32));
    const std::uint64_t low = ((pairs >> 16) & kFirstAndThirdPair) * (1 + (kBase4 << 32));
    return static_cast<std::uint32_t>((high + low) >> 32);
}

}  // namespace checks::internal
