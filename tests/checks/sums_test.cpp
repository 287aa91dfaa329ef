// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/internal/luhn.h"
#include "checks/internal/mod97.h"
#include "reference.h"
#include "test_text.h"

namespace {

using checks_test::Shown;

TEST(LuhnSum, DoublesEvenPositionsAndAddsTheirTens) {
    struct Case {
        std::string_view input;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"7", 7},
        // 5 + 9 doubled, which is 18 and adds 1 more.
        {"59", 24},
        {"095", 0 + 19 + 5},
        {"0000000000", 0},
        // Worths of 5 to 9 doubled: 11, 13, 15, 17, 19.
        {"0506070809", 11 + 13 + 15 + 17 + 19},
        // Non-digits are worth 0 and still take a position.
        {"x9", 19},
        {"9x9", 18},
        {"\xC1"
         "5",
         11},
        // A valid AMKA sums to a multiple of 10.
        {"01018012342", 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checks::internal::LuhnSum(c.input), c.expected) << Shown(c.input);
    }
}

TEST(Mod97, RemainderOfThePrefixFollowedByTheDigits) {
    struct Case {
        std::uint32_t prefix;
        std::string_view input;
        std::uint32_t expected;
    };
    const std::vector<Case> cases = {
        {0, "", 0},
        {0, "96", 96},
        {0, "97", 0},
        {0, "98", 1},
        {5, "", 5},
        {100, "", 3},
        {1, "00", 3},  // 100
        {4294967295u, "0", 4294967295u % 97 * 10 % 97},
        // Non-digits are worth 0.
        {0, "9x", 90},
        {0,
         "\xC1"
         "98",
         1},
        // The IBAN GR16 0110 1250 0000 0001 2300 695, rearranged.
        {0, "01101250000000012300695162716", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checks::internal::Mod97(c.prefix, c.input), c.expected)
            << c.prefix << " then " << Shown(c.input);
    }
}

}  // namespace
