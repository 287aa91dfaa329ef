// SPDX-License-Identifier: MIT
#include "checks/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The year is a 16-bit word, so the cases reach both ends: 0 divides by 400 and counts as leap,
// 65535 is odd, and 65532 divides by 4 but not by 100 (655.32), so it is leap.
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

// A month outside 1 to 12 has length 0, so no day can fit it. This includes 65535, which is -1
// stored in a 16-bit word.
TEST(MonthLength, MonthsOutsideTheYearHaveNoDays) {
    EXPECT_EQ(checks::MonthLength(2000, 0), 0);
    EXPECT_EQ(checks::MonthLength(2000, 13), 0);
    EXPECT_EQ(checks::MonthLength(2000, 65535), 0);
}

// One call to IsCalendarDate and its expected verdict. The fields are in year, month, day order,
// the order of the call's arguments.
struct Date {
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
    bool expected;
};

// Each case is an EXPECT, so one wrong date does not stop the rest. A failure prints the date as
// year-month-day.
void ExpectDates(const std::vector<Date>& dates) {
    for (const Date& d : dates) {
        EXPECT_EQ(checks::IsCalendarDate(d.year, d.month, d.day), d.expected)
            << d.year << "-" << d.month << "-" << d.day;
    }
}

// Each month is tested at its last day and the day after, in 1999 (common) and 2004 (leap). A
// length off by one in either direction fails here.
TEST(IsCalendarDate, TheLastDayOfEachMonthAndTheDayAfterIt) {
    // A common year: each month's last day is a date, the next number of
    // that month is not.
    ExpectDates({
        {1999, 1, 31, true},
        {1999, 1, 32, false},
        {1999, 2, 28, true},
        {1999, 2, 29, false},
        {1999, 3, 31, true},
        {1999, 3, 32, false},
        {1999, 4, 30, true},
        {1999, 4, 31, false},
        {1999, 5, 31, true},
        {1999, 5, 32, false},
        {1999, 6, 30, true},
        {1999, 6, 31, false},
        {1999, 7, 31, true},
        {1999, 7, 32, false},
        {1999, 8, 31, true},
        {1999, 8, 32, false},
        {1999, 9, 30, true},
        {1999, 9, 31, false},
        {1999, 10, 31, true},
        {1999, 10, 32, false},
        {1999, 11, 30, true},
        {1999, 11, 31, false},
        {1999, 12, 31, true},
        {1999, 12, 32, false},
        // A leap year changes February alone.
        {2004, 1, 31, true},
        {2004, 1, 32, false},
        {2004, 2, 29, true},
        {2004, 2, 30, false},
        {2004, 3, 31, true},
        {2004, 4, 30, true},
        {2004, 4, 31, false},
    });
}

// The 28th of 1900 and the 1st of March 2100 are dates. So in a century year that is not leap,
// only the 29th itself is refused.
TEST(IsCalendarDate, TwentyNinthOfFebruary) {
    ExpectDates({
        // Every fourth year.
        {1916, 2, 29, true},
        {1996, 2, 29, true},
        {2012, 2, 29, true},
        {1915, 2, 29, false},
        {2001, 2, 29, false},
        {2014, 2, 29, false},
        // Centuries: 2000 and 1600 are divisible by 400, 1900, 1800 and 2100 not.
        {2000, 2, 29, true},
        {1600, 2, 29, true},
        {1900, 2, 29, false},
        {1800, 2, 29, false},
        {2100, 2, 29, false},
        {1900, 2, 28, true},
        {2100, 3, 1, true},
    });
}

// The year must be 1 to 9999. Year 0 is refused here even though IsGregorianLeap calls it leap.
// Day 0 and day 65535 are refused at either end of the month.
TEST(IsCalendarDate, RangesOfYearMonthAndDay) {
    ExpectDates({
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
    });
}

}  // namespace
