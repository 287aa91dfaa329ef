#include "checks/calendar.h"

#include <array>

namespace checks {

bool IsGregorianLeap(std::uint16_t year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(std::uint16_t year, std::uint16_t month) noexcept {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    if (month == 2 && IsGregorianLeap(year)) {
        return 29;
    }
    return kDays[month - 1u];
}

bool IsCalendarDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) noexcept {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= MonthLength(year, month);
}

}  // namespace checks
