#include "checks/iban.h"

#include <cstdint>

#include "checks/internal/digits.h"
#include "checks/internal/mod97.h"
#include "checks/internal/rules.h"
#include "checks/internal/verdict.h"
#include "checks/internal/words.h"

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

namespace {

// The multiplier of Weighed for a word whose last digit stands `place`
// places from the end of the rule's number: 10^(place + 2k) modulo 97 in its
// 16-bit lane k, the weight of the k-th pair of digits from the word's end.
constexpr std::uint64_t PairWeights(int place) {
    std::uint64_t weights = 0;
    for (int lane = 0; lane < 4; ++lane) {
        weights |= std::uint64_t{internal::PowerOfTenMod97(place + 2 * lane)} << (16 * lane);
    }
    return weights;
}

// The four pairs of `pairs` (DecimalPairs of a word) each times its weight in
// `weights`, summed: a number congruent modulo 97 to the word's part of the
// rule's number. One multiplication adds the products in its top 16 bits;
// no lane below carries into them, since every lane's sum stays below
// 4 * 99 * 96.
constexpr std::uint64_t Weighed(std::uint64_t pairs, std::uint64_t weights) {
    return ((pairs & 0x00FF00FF00FF00FF) * weights) >> 48;
}

}  // namespace

Verdict CheckIban(CheckText text) noexcept {
    using namespace internal;
    // The fast path: 25 digits, which are the text as entered and its
    // stripped text at once. Every other text takes the plain rule.
    if (text.size() != 25) {
        return PlainIban(text);
    }
    const std::uint64_t first = LoadWord(text.data());
    const std::uint64_t second = LoadWord(text.data() + 8);
    const std::uint64_t third = LoadWord(text.data() + 16);
    if ((NonDigits(first) | NonDigits(second) | NonDigits(third)) != 0 || !IsDigit(text[24])) {
        return PlainIban(text);
    }
    // The 25 digits as one number v, in 8-digit words and a last digit:
    // v = c * 10^23 + a, with c the check digits and a the account part. The
    // rule's number is a * 10^6 + 162700 + c, which is
    // v * 10^6 + c * (1 - 10^29) + 162700 modulo 97.
    constexpr std::uint64_t kFirst = PairWeights(23);
    constexpr std::uint64_t kSecond = PairWeights(15);
    constexpr std::uint64_t kThird = PairWeights(7);
    constexpr std::uint64_t kLast = PowerOfTenMod97(6);
    constexpr std::uint64_t kCheckDigits = 98 - PowerOfTenMod97(29);
    const std::uint64_t firstPairs = DecimalPairs(first - kZeros);
    const std::uint64_t checkDigits = firstPairs & 0xFF;
    const std::uint64_t number = Weighed(firstPairs, kFirst) +
                                 Weighed(DecimalPairs(second - kZeros), kSecond) +
                                 Weighed(DecimalPairs(third - kZeros), kThird) +
                                 static_cast<std::uint64_t>(text[24] - '0') * kLast +
                                 checkDigits * kCheckDigits + 162700 % 97;
    return number % 97 == 1;
}

}  // namespace checks
