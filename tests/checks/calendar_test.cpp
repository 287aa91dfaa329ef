#include "checks/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(IsGregorianLeap, FourHundredAndHundredRules) {
    struct Case {
        std::uint16_t year;
        bool expected;
    };
    const std::vector<Case> cases = {
        // Every fourth year.
        {1916, true},
        {2004, true},
        {2012, true},
        {4, true},
        {1915, false},
        {2001, false},
        {2014, false},
        // Centuries only when divisible by 400.
        {1900, false},
        {2100, false},
        {1800, false},
        {2000, true},
        {1600, true},
        // Words at the ends.
        {0, true},
        {65535, false},
        {65532, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checks::IsGregorianLeap(c.year), c.expected) << c.year;
    }
}

TEST(MonthLength, DaysOfEachMonth) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (std::uint16_t month = 1; month <= 12; ++month) {
        EXPECT_EQ(checks::MonthLength(1999, month), common[month - 1]) << month;
        EXPECT_EQ(checks::MonthLength(2000, month), month == 2 ? 29 : common[month - 1]) << month;
    }
    EXPECT_EQ(checks::MonthLength(1900, 2), 28);
    // No month outside 1 to 12 has a day.
    EXPECT_EQ(checks::MonthLength(2000, 0), 0);
    EXPECT_EQ(checks::MonthLength(2000, 13), 0);
    EXPECT_EQ(checks::MonthLength(2000, 65535), 0);
}

TEST(IsCalendarDate, RangesOfYearMonthAndDay) {
    struct Case {
        std::uint16_t year;
        std::uint16_t month;
        std::uint16_t day;
        bool expected;
    };
    const std::vector<Case> cases = {
        // Years 1 to 9999.
        {1, 1, 1, true},
        {9999, 12, 31, true},
        {0, 1, 1, false},
        {10000, 1, 1, false},
        {65535, 1, 1, false},
        // Months 1 to 12.
        {2000, 0, 1, false},
        {2000, 13, 1, false},
        {2000, 65535, 1, false},
        // Days from 1 to the month's length.
        {2000, 1, 0, false},
        {2000, 1, 31, true},
        {2000, 1, 32, false},
        {1990, 4, 30, true},
        {1990, 4, 31, false},
        {2000, 2, 29, true},
        {1900, 2, 29, false},
        {1915, 2, 29, false},
        {1916, 2, 29, true},
        {2000, 2, 30, false},
        {2000, 12, 65535, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checks::IsCalendarDate(c.year, c.month, c.day), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace
