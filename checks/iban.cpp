#include "checks/iban.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "checks/internal/digits.h"
#include "checks/internal/mod97.h"
#include "checks/internal/rules.h"
#include "checks/internal/verdict.h"

namespace checks {

namespace internal {

Verdict LenientIban(CheckText text) noexcept {
    const bool lengthOk = StripBlanks(text).size() == 25;
    // The account part, the country code as numbers and the check digits,
    // appended piece by piece instead of joined.
    std::uint32_t remainder = Mod97(0, Piece(text, 3, 25));
    remainder = Mod97(remainder, "1627");
    remainder = Mod97(remainder, Piece(text, 1, 2));
    return lengthOk && remainder == 1;
}

Verdict PlainIban(CheckText text) noexcept {
    return DigitsVerdict(text, LenientIban);
}

}  // namespace internal

#if defined(__SSE2__)

namespace {

// The weight modulo 97 of each byte of two 16-byte loads of a text, as
// 16-bit lanes: lanes[0] for the load at the text's start, lanes[1] for a
// second load further on. A byte that both loads hold weighs in the first.
struct alignas(16) Weights {
    std::int16_t lanes[2][16];
};

// 10^e modulo 97.
constexpr std::int16_t PowerOfTen(int e) {
    int power = 1;
    for (int i = 0; i < e; ++i) {
        power = power * 10 % 97;
    }
    return static_cast<std::int16_t>(power);
}

// The weights over a text whose account part, from its third character on,
// is `account` characters long, with the second load at `second`. The
// rule's number is the account part, then 1627, then the first two
// characters: the character at `at` weighs 10^(account + 7 - at) in the
// account part, and 10 or 1 as a check digit.
constexpr Weights WeightsOf(int account, int second) {
    const auto weight = [account](int at) {
        if (at < 2) {
            return PowerOfTen(1 - at);
        }
        return at < 2 + account ? PowerOfTen(account + 7 - at) : std::int16_t{0};
    };
    Weights weights{};
    for (int byte = 0; byte < 16; ++byte) {
        weights.lanes[0][byte] = weight(byte);
        const int at = second + byte;
        weights.lanes[1][byte] = at < 16 ? std::int16_t{0} : weight(at);
    }
    return weights;
}

// 25 digits, read at 0 and 9. A text of 26 characters, whose account part is
// 24 long, and one of more, whose account part is 25 long and whose 27th
// character weighs 10^6 on its own: read at 0 and 10.
constexpr Weights kTyped = WeightsOf(23, 9);
constexpr Weights kShort = WeightsOf(24, 10);
constexpr Weights kLong = WeightsOf(25, 10);

// The country code's numbers 1627 and the two places of the check digits
// after them.
constexpr int kCountry = 162700 % 97;

// The weighted sum of the worths in `first` and `second`.
int WeighedSum(__m128i first, __m128i second, const Weights& weights) {
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [&weights](int load, int half) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(&weights.lanes[load][8 * half]));
    };
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(first, zero), lane(0, 0)),
                                _mm_madd_epi16(_mm_unpackhi_epi8(first, zero), lane(0, 1)));
    sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(second, zero), lane(1, 0)));
    sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpackhi_epi8(second, zero), lane(1, 1)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
    return _mm_cvtsi128_si32(sum);
}

__m128i Load(const char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// All ones in each byte of `worths` that came from an ASCII digit.
__m128i Digits(__m128i worths) {
    const __m128i nine = _mm_set1_epi8(9);
    return _mm_cmpeq_epi8(_mm_max_epu8(worths, nine), nine);
}

}  // namespace

Verdict CheckIban(CheckText text) noexcept {
    // 25 characters have nothing to strip unless they fail the digits
    // anyway; any other text fails the length or the digits.
    const CheckText digits = text.size() == 25 ? text : StripBlanks(text);
    if (digits.size() != 25) {
        return false;
    }
    const __m128i zeros = _mm_set1_epi8('0');
    const __m128i first = _mm_sub_epi8(Load(digits.data()), zeros);
    const __m128i second = _mm_sub_epi8(Load(digits.data() + 9), zeros);
    if (_mm_movemask_epi8(_mm_and_si128(Digits(first), Digits(second))) != 0xFFFF) {
        return false;
    }
    // The digits alone, then the text as entered: each digit times its
    // weight modulo 97, and one remainder of the sum.
    if ((kCountry + WeighedSum(first, second, kTyped)) % 97 != 1) {
        return false;
    }
    if (digits.size() == text.size()) {
        return true;
    }
    // Now 26 characters or more, blanks or digits; a blank less '0',
    // saturated, is worth 0.
    const char* t = text.data();
    const __m128i head = _mm_subs_epu8(Load(t), zeros);
    const __m128i tail = _mm_subs_epu8(Load(t + 10), zeros);
    const int sum = text.size() == 26 ? WeighedSum(head, tail, kShort)
                                      : WeighedSum(head, tail, kLong) +
                                            internal::DigitWorth(t[26]) * PowerOfTen(6);
    return (kCountry + sum) % 97 == 1;
}

#else

// Without SSE2 the plain rule gives the verdict.
Verdict CheckIban(CheckText text) noexcept {
    return internal::PlainIban(text);
}

#endif

}  // namespace checks
