#include "checks/afm.h"

#include <cstdint>

#include "checks/verdict.h"

namespace checks {

Verdict LenientAfm(CheckText text) noexcept {
    const bool length_ok = StripBlanks(text).size() == 9;
    const int check_value = text.empty() ? 0 : DigitWorth(text.back());
    const CheckText body = text.empty() ? text : text.substr(0, text.size() - 1);

    std::uint32_t v = 0;
    for (const char c : body) {
        v = static_cast<std::uint32_t>(DigitWorth(c)) + 2u * v;
    }
    // The sum may have wrapped to a negative number; % truncates toward zero
    // as the rule wants.
    const std::int32_t doubled = static_cast<std::int32_t>(2u * v);
    const std::int32_t expected = doubled % 11 % 10;
    return length_ok && check_value == expected;
}

Verdict CheckAfm(CheckText text) noexcept {
    return DigitsVerdict(text, LenientAfm);
}

}  // namespace checks
