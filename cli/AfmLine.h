// ΑΦΜ (AFM, tax registration number) lines as files of them mostly hold them, nine digits and a
// "\n", recognised and judged in the loop over the lines without calling the check: for a text of
// exactly nine bytes, the AFM's rule over the text as entered and over its digits is the same one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cli {

struct AfmLine {
    static constexpr std::size_t kSize = 10;
    // So many bytes from the start of a line are read, the kSize of the line and more.
    static constexpr std::size_t kRead = 16;

    // True when the kSize bytes at `line` are nine ASCII digits that pass the AFM's rule and a
    // "\n": the line is well formed, as checks::CheckAfm would say of its nine bytes. False when
    // they are anything else, which says nothing of the line: it is for the check to judge.
    [[nodiscard]] static bool WellFormed(const char* line) noexcept;
};

namespace internal {

// The check digit that each weighted sum of the first eight digits asks for, the sum modulo 11
// and then modulo 10, as an ASCII digit: a byte that is no digit never matches it. The sum is at
// most 9 * (256 + 128 + ... + 2).
inline constexpr std::array<std::uint8_t, 9 * 510 + 1> kAfmCheckDigits = [] {
    std::array<std::uint8_t, 9 * 510 + 1> digits{};
    for (std::size_t sum = 0; sum < digits.size(); ++sum) {
        digits[sum] = static_cast<std::uint8_t>('0' + sum % 11 % 10);
    }
    return digits;
}();

}  // namespace internal

inline bool AfmLine::WellFormed(const char* line) noexcept {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    // Bytes below '0' wrap around to 0xD0 and above, so one unsigned comparison tests a digit.
    const __m128i worths = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(worths, _mm_set1_epi8(9)), worths);
    const __m128i lineEnds = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'));
    const int shape = (_mm_movemask_epi8(digits) & 0x1FF) | (_mm_movemask_epi8(lineEnds) & 0x200);
    if (shape != 0x3FF) {
        return false;
    }
    // The first eight digits weighed 256, 128, ..., 2: as 16-bit lanes, multiplied and added in
    // pairs, then the four pair sums added.
    const __m128i wide = _mm_unpacklo_epi8(worths, _mm_setzero_si128());
    const __m128i pairs = _mm_madd_epi16(wide, _mm_setr_epi16(256, 128, 64, 32, 16, 8, 4, 2));
    const __m128i halves = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0x4E));
    const __m128i sum = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, 0xB1));
    return internal::kAfmCheckDigits[static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum))] ==
           static_cast<std::uint8_t>(line[8]);
#else
    std::uint32_t weighted = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::uint32_t worth = static_cast<std::uint8_t>(line[i]) - std::uint32_t{'0'};
        if (worth > 9) {
            return false;
        }
        weighted = 2 * (weighted + worth);
    }
    return line[9] == '\n' &&
           internal::kAfmCheckDigits[weighted] == static_cast<std::uint8_t>(line[8]);
#endif
}

}  // namespace cli
