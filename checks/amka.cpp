// SPDX-License-Identifier: MIT
#include "checks/amka.h"

#include <cstddef>
#include <cstdint>

#include "checks/calendar.h"
#include "checks/internal/digits.h"
#include "checks/internal/luhn.h"
#include "checks/internal/rules.h"
#include "checks/internal/verdict.h"
#include "checks/internal/words.h"

namespace checks {

namespace internal {

Verdict LenientAmka(CheckText text) {
    const bool lengthOk = StripBlanks(text).size() == 11;
    const std::int32_t day = StrictInteger(Piece(text, 1, 2));
    const std::int32_t month = StrictInteger(Piece(text, 3, 2));
    const std::int32_t yy = StrictInteger(Piece(text, 5, 2));

    // The calendar test works on 16-bit words: a field of -1 becomes 65535.
    const bool dateOk = lengthOk && IsAmkaDate(day, month, yy);
    return dateOk && LuhnSum(text) % 10 == 0;
}

Verdict PlainAmka(CheckText text) {
    return DigitsVerdict(text, LenientAmka);
}

}  // namespace internal

Verdict CheckAmka(CheckText text) {
    using namespace internal;
    // The fast path: eleven digits, which are the text as entered and its
    // stripped text at once. Every other text, which may throw, takes the
    // plain rule.
    if (!IsDigitsOf(text, 11)) {
        return PlainAmka(text);
    }
    const std::uint64_t worths = LoadWord(text.data()) - kZeros;

    // Bytes 0, 2 and 4 of the pairs hold the day, the month and the year.
    const std::uint64_t pairs = DecimalPairs(worths);
    const auto field = [pairs](int byte) {
        return static_cast<std::uint16_t>((pairs >> (8 * byte)) & 0xFF);
    };
    const std::uint16_t yy = field(4);
    const std::uint16_t year = static_cast<std::uint16_t>(yy + (yy < 15 ? 2000 : 1900));
    if (!IsCalendarDate(year, field(2), field(0))) {
        return false;
    }

    // The Luhn sum of positions 1 to 8 in one horizontal addition: every
    // digit once, the even positions' (odd bytes') once more, and 1 for each
    // of those that is 5 or more (adding 123 sets its top bit), as
    // LuhnDoubled weighs them. Each byte stays below 20 and their total below
    // 256.
    constexpr std::uint64_t kOddBytes = 0xFF00FF00FF00FF00;
    const std::uint64_t luhnBytes = worths + (worths & kOddBytes) +
                                    (((worths + 0x7B7B7B7B7B7B7B7B) >> 7) & kOddBytes & kEveryByte);
    const std::uint32_t headSum = static_cast<std::uint32_t>((luhnBytes * kEveryByte) >> 56);
    const auto digit = [text](std::size_t at) {
        return static_cast<std::uint32_t>(text[at] - '0');
    };
    return (headSum + digit(8) + LuhnDoubled(digit(9)) + digit(10)) % 10 == 0;
}

}  // namespace checks
