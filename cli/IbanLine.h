// IBAN lines as files of them mostly hold them, the 25 digits of a Greek IBAN without "GR" and a
// "\n", recognised and judged in the loop over the lines without calling the check: for a text
// of exactly 25 bytes, the IBAN's rule over the text as entered and over its digits is the same
// one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cli {

struct IbanLine {
    static constexpr std::size_t kSize = 26;
    // So many bytes from the start of a line are read.
    static constexpr std::size_t kRead = 26;

    // True when the kSize bytes at `line` are 25 ASCII digits that pass the IBAN's rule and a
    // "\n": the line is well formed, as checks::CheckIban would say of its 25 bytes. False when
    // they are anything else, which says nothing of the line: it is for the check to judge.
    [[nodiscard]] static bool WellFormed(const char* line) noexcept;
};

namespace internal {

// 10^e modulo 97.
constexpr std::int16_t PowerOfTenMod97(int e) {
    int power = 1;
    for (int i = 0; i < e; ++i) {
        power = power * 10 % 97;
    }
    return static_cast<std::int16_t>(power);
}

// The rule's number is the account part, the digits from place 2 on, then the country's numbers
// 1627, then the check digits at places 0 and 1: the weight modulo 97 of the digit at `place`.
constexpr std::int16_t IbanWeight(std::size_t place) {
    return PowerOfTenMod97(place < 2 ? 1 - static_cast<int>(place) : 30 - static_cast<int>(place));
}

// 1627 and the two places of the check digits after it.
inline constexpr std::uint32_t kIbanCountry = 162700 % 97;

}  // namespace internal

inline bool IbanLine::WellFormed(const char* line) noexcept {
#if defined(__SSE2__)
    // Two loads, at places 0 and 10; a place that both hold weighs in the first. As 16-bit lanes.
    struct alignas(16) Lanes {
        std::array<std::array<std::int16_t, 16>, 2> weights;
    };
    static constexpr Lanes kLanes = [] {
        Lanes lanes{};
        for (std::size_t byte = 0; byte < 16; ++byte) {
            lanes.weights[0][byte] = internal::IbanWeight(byte);
            const std::size_t place = 10 + byte;
            lanes.weights[1][byte] = place >= 16 && place < 25 ? internal::IbanWeight(place) : 0;
        }
        return lanes;
    }();
    const auto weights = [](std::size_t load, std::size_t half) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(&kLanes.weights[load][8 * half]));
    };
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 10));
    // Bytes below '0' wrap around to 0xD0 and above, so one unsigned comparison tests a digit.
    const __m128i zeros = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i headWorths = _mm_sub_epi8(head, zeros);
    const __m128i tailWorths = _mm_sub_epi8(tail, zeros);
    const int headDigits =
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(headWorths, nine), headWorths));
    const int tailDigits =
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(tailWorths, nine), tailWorths));
    const int lineEnd = _mm_movemask_epi8(_mm_cmpeq_epi8(tail, _mm_set1_epi8('\n')));
    if ((headDigits & ((tailDigits & 0x7FFF) | (lineEnd & 0x8000))) != 0xFFFF) {
        return false;
    }
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(headWorths, zero), weights(0, 0)),
                                _mm_madd_epi16(_mm_unpackhi_epi8(headWorths, zero), weights(0, 1)));
    sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(tailWorths, zero), weights(1, 0)));
    sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpackhi_epi8(tailWorths, zero), weights(1, 1)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
    return (internal::kIbanCountry + static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum))) % 97 == 1;
#else
    std::uint32_t sum = internal::kIbanCountry;
    for (std::size_t place = 0; place < 25; ++place) {
        const std::uint32_t worth = static_cast<std::uint8_t>(line[place]) - std::uint32_t{'0'};
        if (worth > 9) {
            return false;
        }
        sum += worth * static_cast<std::uint32_t>(internal::IbanWeight(place));
    }
    return line[25] == '\n' && sum % 97 == 1;
#endif
}

}  // namespace cli
