// SPDX-License-Identifier: MIT
#include "checks/afm.h"

#include <cstdint>

#include "checks/internal/digits.h"
#include "checks/internal/rules.h"
#include "checks/internal/verdict.h"
#include "checks/internal/words.h"

namespace checks {

namespace internal {

Verdict LenientAfm(CheckText text) noexcept {
    const bool lengthOk = StripBlanks(text).size() == 9;
    const int checkValue = text.empty() ? 0 : DigitWorth(text.back());
    const CheckText body = text.empty() ? text : text.substr(0, text.size() - 1);

    std::uint32_t v = 0;
    for (const char c : body) {
        v = static_cast<std::uint32_t>(DigitWorth(c)) + 2u * v;
    }
    // The sum may have wrapped to a negative number; % truncates toward zero
    // as the rule wants.
    const std::int32_t doubled = static_cast<std::int32_t>(2u * v);
    const std::int32_t expected = doubled % 11 % 10;
    return lengthOk && checkValue == expected;
}

Verdict PlainAfm(CheckText text) noexcept {
    return DigitsVerdict(text, LenientAfm);
}

}  // namespace internal

namespace {

// The doubling sum v := worth + 2 * v of eight worths, one a byte, the first
// in the lowest byte: their value in base 2. Adjacent bytes are joined into
// pairs, then the four pairs by two multiplications, each of which puts two
// weighted pairs in its upper half.
constexpr std::uint32_t DoublingSum(std::uint64_t worths) {
    constexpr std::uint64_t kFirstAndThirdPair = 0x000000FF000000FF;
    // Byte 2k now holds 2 * worth 2k + worth 2k+1.
    const std::uint64_t pairs = worths * 2 + (worths >> 8);
    const std::uint64_t high = (pairs & kFirstAndThirdPair) * (4 + (std::uint64_t{64} << 32));
    const std::uint64_t low =
        ((pairs >> 16) & kFirstAndThirdPair) * (1 + (std::uint64_t{16} << 32));
    return static_cast<std::uint32_t>((high + low) >> 32);
}

}  // namespace

Verdict CheckAfm(CheckText text) noexcept {
    using namespace internal;
    // The fast path: nine digits, which are the text as entered and its
    // stripped text at once. Every other text takes the plain rule.
    if (!IsDigitsOf(text, 9)) {
        return PlainAfm(text);
    }
    // The doubling sum of the body, at most 2295.
    const std::uint32_t v = DoublingSum(LoadWord(text.data()) - kZeros);
    return 2 * v % 11 % 10 == static_cast<std::uint32_t>(text[8] - '0');
}

}  // namespace checks
