// SPDX-License-Identifier: MIT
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
    return lengthOk && remainder == 1 &&
           IssuedCheckDigits(10 * DigitValue(text, 1) + DigitValue(text, 2));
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
constexpr std::uint32_t Weighed(std::uint64_t pairs, std::uint64_t weights) {
    return static_cast<std::uint32_t>(((pairs & 0x00FF00FF00FF00FF) * weights) >> 48);
}

}  // namespace

Verdict CheckIban(CheckText text) noexcept {
    using namespace internal;
    // The fast path: 25 digits, which are the text as entered and its
    // stripped text at once. Every other text takes the plain rule.
    if (!IsDigitsOf(text, 25)) {
        return PlainIban(text);
    }
    // The digits after the first as one number v, in words at 1, 9 and 17:
    // v = d * 10^23 + a, with d the second check digit and a the account
    // part. The rule's number is a * 10^6 + 162700 + c, c being the check
    // digits, which is v * 10^6 + d * (-10^29) + c + 162700 modulo 97.
    constexpr std::uint64_t kFirst = PairWeights(22);
    constexpr std::uint64_t kSecond = PairWeights(14);
    constexpr std::uint64_t kThird = PairWeights(6);
    constexpr std::uint32_t kSecondCheckDigit = 97 - PowerOfTenMod97(29);
    const auto worths = [text](std::size_t at) { return LoadWord(text.data() + at) - kZeros; };
    const auto secondCheckDigit = static_cast<std::uint32_t>(worths(1) & 0xFF);
    const auto checkDigits = static_cast<std::uint32_t>(worths(0) & 0xFF) * 10 + secondCheckDigit;
    // Below 2^17: three sums below 4 * 99 * 96 each, and the rest.
    const std::uint32_t number = Weighed(DecimalPairs(worths(1)), kFirst) +
                                 Weighed(DecimalPairs(worths(9)), kSecond) +
                                 Weighed(DecimalPairs(worths(17)), kThird) +
                                 secondCheckDigit * kSecondCheckDigit + checkDigits + 162700 % 97;
    return number % 97 == 1 && IssuedCheckDigits(static_cast<int>(checkDigits));
}

}  // namespace checks
