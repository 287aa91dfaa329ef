#include "checks/afm.h"

#include <cstddef>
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

Verdict CheckAfm(CheckText text) noexcept {
    using namespace internal;
    // Nine characters have nothing to strip unless they fail the digits
    // anyway; any other text fails the length or the digits.
    const CheckText digits = text.size() == 9 ? text : StripBlanks(text);
    if (digits.size() != 9) {
        return false;
    }
    const std::uint64_t body = LoadWord(digits.data());
    if (NonDigits(body) != 0 || NotDigit(digits[8])) {
        return false;
    }
    const std::uint32_t check = static_cast<std::uint32_t>(digits[8] - '0');
    // The doubling sum of the body is its value in base 2, at most 2295.
    const std::uint32_t v = ValueOfEight<2>(body - kZeros);
    if (2 * v % 11 % 10 != check) {
        return false;
    }
    // The text as entered. Blanks before the digits add leading zeros to the
    // doubling sum and change nothing. With blanks after them, the last
    // blank is the check character, worth 0, which the doubled sum must
    // give; the other blanks double the sum of all nine digits once each,
    // modulo 2^32.
    const std::size_t after =
        text.size() - static_cast<std::size_t>(digits.data() - text.data()) - 9;
    if (after == 0) {
        return true;
    }
    const std::uint32_t all = 2 * v + check;
    const std::uint32_t doubled = after >= 32 ? 0 : all << after;
    return static_cast<std::int32_t>(doubled) % 11 % 10 == 0;
}

}  // namespace checks
