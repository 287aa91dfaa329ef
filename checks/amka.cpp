#include "checks/amka.h"

#include <cstdint>

#include "checks/calendar.h"
#include "checks/luhn.h"
#include "checks/verdict.h"

namespace checks {

Verdict LenientAmka(CheckText text) {
    const bool length_ok = StripBlanks(text).size() == 11;
    const std::int32_t day = StrictInteger(Piece(text, 1, 2));
    const std::int32_t month = StrictInteger(Piece(text, 3, 2));
    const std::int32_t yy = StrictInteger(Piece(text, 5, 2));

    // The calendar test works on 16-bit words: a field of -1 becomes 65535.
    const auto word = [](std::int32_t field) { return static_cast<std::uint16_t>(field); };
    const std::uint16_t low_yy = word(yy);
    const std::uint16_t year = static_cast<std::uint16_t>(low_yy + (low_yy < 15 ? 2000u : 1900u));
    const bool date_ok = length_ok && IsCalendarDate(year, word(month), word(day));
    return date_ok && LuhnSum(text) % 10 == 0;
}

Verdict CheckAmka(CheckText text) {
    return DigitsVerdict(text, LenientAmka);
}

}  // namespace checks
