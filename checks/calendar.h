// SPDX-License-Identifier: MIT
// The Gregorian calendar test behind the birth date of the AMKA. Years,
// months and days are 16-bit words, as the date fields are reduced to them.
// 29 February 2000 is a date, 29 February 1900 is not.
//
// Defined here so that the AMKA's fast path can inline them.
#pragma once

#include <array>
#include <cstdint>

namespace checks {

// True when `year` is divisible by 4 and either not by 100 or by 400.
[[nodiscard]] constexpr bool IsGregorianLeap(std::uint16_t year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The number of days of `month` (1 to 12) in `year`: 28 or 29 for February
// as IsGregorianLeap decides, 30 or 31 for the others. A month outside 1 to
// 12 has 0 days, so that no day lies in it.
[[nodiscard]] constexpr int MonthLength(std::uint16_t year, std::uint16_t month) noexcept {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    if (month == 2 && IsGregorianLeap(year)) {
        return 29;
    }
    return kDays[month - 1u];
}

// True when 1 <= year <= 9999, 1 <= month <= 12 and
// 1 <= day <= MonthLength(year, month).
[[nodiscard]] constexpr bool IsCalendarDate(std::uint16_t year, std::uint16_t month,
                                            std::uint16_t day) noexcept {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= MonthLength(year, month);
}

}  // namespace checks
