// SPDX-License-Identifier: MIT
#include "checks/primitives.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "checks/internal/digits.h"
#include "test_text.h"

namespace {

using namespace std::string_view_literals;
using checks::EConvertError;
using checks_test::Shown;

// Each case strips every byte from 0x00 through the space 0x20 at the two ends and none in the
// middle, so "\x01\x1F" "7\x20" gives "7". The literals are split after hex escapes because an
// escape such as \x1F would otherwise swallow the following 7 as one more hex digit.
TEST(StripBlanks, RemovesBytesUpToSpaceAtBothEndsOnly) {
    struct Case {
        std::string_view input;
        std::string_view expected;
    };
    // The sv suffix on "7\0" makes the concatenated literal a string_view of all three bytes, NUL
    // included; a plain character pointer would end the view at the first NUL and leave the input
    // empty.
    const std::vector<Case> cases = {
        // Blanks around the text.
        {"\t 12 \r\n", "12"},
        {"   ", ""},
        {"", ""},
        {"\x01\x1F"
         "7\x20",
         "7"},
        {"\0"
         "7\0"sv,
         "7"},
        // Blanks inside stay.
        {"1 2", "1 2"},
        {" 1\t2 ", "1\t2"},
        // The bytes just above the space, DEL and Windows-1253 letters and
        // the no-break space 0xA0 are not blanks, though a signed char makes
        // them negative.
        {"!7!", "!7!"},
        {"\x7F"
         "7",
         "\x7F"
         "7"},
        {"\xA0"
         "7\xA0",
         "\xA0"
         "7\xA0"},
        {"\xC1\xC6\xCC", "\xC1\xC6\xCC"},
        {"\xFF", "\xFF"},
    };
    for (const Case& c : cases) {
        // The text streamed after the expectation is printed only when it fails, telling which
        // case it was.
        EXPECT_EQ(checks::StripBlanks(c.input), c.expected) << Shown(c.input);
    }
}

// Comparing data() pointers rather than contents shows the result is a view into the caller's
// buffer. The two leading spaces put it at offset 2 and the two trailing spaces leave size 2, so
// the result lives only as long as the given text.
TEST(StripBlanks, ViewsTheGivenText) {
    const std::string_view text = "  12  ";
    const std::string_view stripped = checks::StripBlanks(text);
    EXPECT_EQ(stripped.data(), text.data() + 2);
    EXPECT_EQ(stripped.size(), 2u);
}

// Piece takes a 1-based start and a count. A start below 1 counts as 1, the count is cut at the
// text's end, and a start past the end or a count of 0 or less gives empty. For example "abc", 3,
// 25 gives "c", and the INT_MIN and INT_MAX pairs check the clamping still holds at the limits of
// int.
TEST(Piece, ClampsStartAndCount) {
    struct Case {
        std::string_view text;
        int start;
        int count;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        // Inside the text.
        {"abc", 1, 2, "ab"},
        {"abc", 2, 1, "b"},
        {"abc", 1, 3, "abc"},
        {"abc", 3, 25, "c"},
        {"abc", 2, INT_MAX, "bc"},
        // A start of 0 or less counts as 1.
        {"abc", 0, 2, "ab"},
        {"abc", -5, 1, "a"},
        {"abc", INT_MIN, INT_MAX, "abc"},
        // Empty results.
        {"abc", 4, 1, ""},
        {"abc", INT_MAX, 1, ""},
        {"abc", 2, -1, ""},
        {"abc", 0, INT_MIN, ""},
        {"abc", 1, 0, ""},
        {"", 1, 1, ""},
        {"", 0, 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checks::Piece(c.text, c.start, c.count), c.expected)
            << Shown(c.text) << " start " << c.start << " count " << c.count;
    }
}

// DigitValue reads the byte at a 1-based position and gives its value only for '0' to '9', else 0.
// A position past the end gives 0 and one of 0 or less reads the first byte, so "7" at INT_MIN
// gives 7 while at INT_MAX it gives 0.
TEST(DigitValue, DigitsAreWorthTheirValueAndAllElseZero) {
    struct Case {
        std::string_view text;
        int position;
        int expected;
    };
    // '/' and ':' are the bytes 0x2F and 0x3A on either side of the digits, and "\xC1" and "\xB9"
    // are negative as a signed char, so a range comparison done on signed char must still give 0
    // for them.
    const std::vector<Case> cases = {
        // Digits.
        {"0", 1, 0},
        {"1", 1, 1},
        {"5", 1, 5},
        {"9", 1, 9},
        {"07", 2, 7},
        {"1234567890", 9, 9},
        // Other characters, the neighbours of '0' and '9' among them.
        {"7a", 2, 0},
        {"-", 1, 0},
        {"+", 1, 0},
        {" ", 1, 0},
        {"/", 1, 0},
        {":", 1, 0},
        {"\xC1", 1, 0},
        {"\xB9", 1, 0},
        {"\0"sv, 1, 0},
        // Positions outside the text, and 0 or less reading the first byte.
        {"7", 5, 0},
        {"7", 2, 0},
        {"", 1, 0},
        {"", 0, 0},
        {"7", 0, 7},
        {"7", INT_MIN, 7},
        {"7", INT_MAX, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checks::DigitValue(c.text, c.position), c.expected)
            << Shown(c.text) << " position " << c.position;
    }
}

// The empty text is false: a digit string has at least one byte, and every byte lies from '0' to
// '9'.
TEST(IsDigitString, TrueOnlyForNonEmptyAsciiDigits) {
    EXPECT_TRUE(checks::internal::IsDigitString("0123456789"));
    EXPECT_TRUE(checks::internal::IsDigitString("7"));
    EXPECT_FALSE(checks::internal::IsDigitString(""));
    EXPECT_FALSE(checks::internal::IsDigitString("12 3"));
    EXPECT_FALSE(checks::internal::IsDigitString("12/"));
    EXPECT_FALSE(checks::internal::IsDigitString(":12"));
    EXPECT_FALSE(checks::internal::IsDigitString("\xB3"));  // Superscript three in Windows-1253.
}

// StrictInteger skips spaces in front, then takes an optional sign and a hex marker $, x, X, 0x or
// 0X. Digits after a marker are hexadecimal, so "xA" gives 10 and "-0X1f" gives -31, and any
// number of leading zeros is allowed.
TEST(StrictInteger, AcceptedTexts) {
    struct Case {
        std::string_view input;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        // The pieces of up to two characters the AMKA's fields can be.
        {"07", 7},
        {"7", 7},
        {"00", 0},
        {"99", 99},
        {" 7", 7},
        {"+7", 7},
        {"-7", -7},
        {"-0", 0},
        {"xA", 10},
        {"$F", 15},
        {"X1", 1},
        {"x1", 1},
        {"$a", 10},
        {"xf", 15},
        // Longer forms.
        {"   42", 42},
        {" -42", -42},
        {"+0x10", 16},
        {"-0X1f", -31},
        {"-$1", -1},
        {"0x0", 0},
        {"000000000000000000123", 123},
        // Decimal limits.
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"+2147483647", 2147483647},
        {"0002147483647", 2147483647},
        {"214748364", 214748364},
        {"-2147483647", -2147483647},
        // Hexadecimal limits: eight digits at most, the top bit giving the
        // negative number with the same bits.
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFE", -2},
        {"$0FFFFFFF", 0x0FFFFFFF},
        {"$00000000FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"-$80000000", INT32_MIN},
        {"-$7FFFFFFF", -2147483647},
    };
    // The try turns an unexpected EConvertError into a failure naming the input and its message,
    // so the loop goes on through the remaining cases instead of the test ending at the first
    // throw.
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(checks::StrictInteger(c.input), c.expected) << Shown(c.input);
        } catch (const EConvertError& e) {
            ADD_FAILURE() << Shown(c.input) << " threw " << Shown(e.Message());
        }
    }
}

TEST(StrictInteger, RejectedTextsGiveTheExactMessage) {
    struct Case {
        std::string_view input;
        std::string_view message;
    };
    // The message quotes the input byte for byte between single quotes, so the empty text gives ''
    // and a tab, 0xA0 or NUL appears inside the quotes unchanged.
    const std::vector<Case> cases = {
        // Pieces of up to two characters that are not numbers.
        {"", "'' is not a valid integer value"},
        {" ", "' ' is not a valid integer value"},
        {"  ", "'  ' is not a valid integer value"},
        {"7 ", "'7 ' is not a valid integer value"},
        {"-", "'-' is not a valid integer value"},
        {"+", "'+' is not a valid integer value"},
        {"$", "'$' is not a valid integer value"},
        {"x", "'x' is not a valid integer value"},
        {"X", "'X' is not a valid integer value"},
        {"0x", "'0x' is not a valid integer value"},
        {"a1", "'a1' is not a valid integer value"},
        {"1a", "'1a' is not a valid integer value"},
        {"1x", "'1x' is not a valid integer value"},
        {"--", "'--' is not a valid integer value"},
        {"+-", "'+-' is not a valid integer value"},
        {"xG", "'xG' is not a valid integer value"},
        // Only the space 0x20 is skipped in front.
        {"\t7", "'\t7' is not a valid integer value"},
        {"\r7", "'\r7' is not a valid integer value"},
        {"\xA0"
         "7",
         "'\xA0"
         "7' is not a valid integer value"},
        // The bytes of the text as given, Greek letters in Windows-1253 and
        // NUL included.
        {"\xC1", "'\xC1' is not a valid integer value"},
        {"1\xC1", "'1\xC1' is not a valid integer value"},
        {"\0"
         "1"sv,
         "'\0"
         "1' is not a valid integer value"sv},
        {"1\0"sv, "'1\0' is not a valid integer value"sv},
        // Misplaced signs, markers and spaces.
        {"- 7", "'- 7' is not a valid integer value"},
        {"7-", "'7-' is not a valid integer value"},
        {"1 2", "'1 2' is not a valid integer value"},
        {"$-1", "'$-1' is not a valid integer value"},
        {"0x-1", "'0x-1' is not a valid integer value"},
        {"00x1", "'00x1' is not a valid integer value"},
        {"$0x1", "'$0x1' is not a valid integer value"},
        {"0$1", "'0$1' is not a valid integer value"},
        {"x$1", "'x$1' is not a valid integer value"},
        {"-0x", "'-0x' is not a valid integer value"},
        {"1.0", "'1.0' is not a valid integer value"},
        // Decimal overflow.
        {"2147483648", "'2147483648' is not a valid integer value"},
        {"+2147483648", "'+2147483648' is not a valid integer value"},
        {"-2147483649", "'-2147483649' is not a valid integer value"},
        {"2147483650", "'2147483650' is not a valid integer value"},
        {"2147483649", "'2147483649' is not a valid integer value"},
        {"4294967296", "'4294967296' is not a valid integer value"},
        {"4294967297", "'4294967297' is not a valid integer value"},
        {"21474836470", "'21474836470' is not a valid integer value"},
        {"99999999999", "'99999999999' is not a valid integer value"},
        // Hexadecimal overflow: a ninth significant digit.
        {"$100000000", "'$100000000' is not a valid integer value"},
        {"0x1FFFFFFFF", "'0x1FFFFFFFF' is not a valid integer value"},
        {"-$100000000", "'-$100000000' is not a valid integer value"},
    };
    // A returned value is itself the failure and is printed; a throw passes only if its message
    // matches exactly.
    for (const Case& c : cases) {
        try {
            const std::int32_t value = checks::StrictInteger(c.input);
            ADD_FAILURE() << Shown(c.input) << " gave " << value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message) << Shown(c.input);
        }
    }
}

// 2147483647 is the largest int32 and -2147483648 the smallest. So after 214748364 a positive text
// passes with last digits 0 to 7 and a negative one with 0 to 8: "2147483648" throws while
// "-2147483648" gives INT32_MIN.
TEST(StrictInteger, EachDecimalJustBelowTheLimitPassesAndJustAboveFails) {
    // 214748364x: the last digit decides against the final limit, the value
    // before it being exactly 214748364.
    for (char last = '0'; last <= '9'; ++last) {
        // The std::string on the left is needed, since a string literal plus a char would move the
        // pointer instead of appending.
        const std::string positive = std::string("214748364") + last;
        const std::string negative = "-" + positive;
        // Subtracting '0' gives the digit's value because the language keeps '0' to '9'
        // contiguous.
        const int digit = last - '0';
        if (digit <= 7) {
            EXPECT_EQ(checks::StrictInteger(positive), 2147483640 + digit) << positive;
        } else {
            EXPECT_THROW((void)checks::StrictInteger(positive), EConvertError) << positive;
        }
        if (digit <= 8) {
            EXPECT_EQ(checks::StrictInteger(negative), -2147483640 - digit) << negative;
        } else {
            EXPECT_THROW((void)checks::StrictInteger(negative), EConvertError) << negative;
        }
    }
}

// Catching by std::runtime_error shows EConvertError derives from it. what() gives the same bytes
// as Message() here because the input, a byte 0xC1 before 1, holds no NUL.
TEST(EConvertError, IsARuntimeErrorWhoseWhatIsTheMessage) {
    try {
        (void)checks::StrictInteger(
            "\xC1"
            "1");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "'\xC1"
                     "1' is not a valid integer value");
        // ASSERT_NE, not EXPECT_NE, ends the test before a null pointer would be dereferenced on
        // the next line.
        const auto* convert = dynamic_cast<const EConvertError*>(&e);
        ASSERT_NE(convert, nullptr);
        EXPECT_EQ(convert->Message(), std::string_view(e.what()));
    }
}

// Message keeps the NUL inside the input and every byte after it. what() returns a C string, which
// a reader ends at the first NUL, so it reads only "'1".
TEST(EConvertError, MessageKeepsEveryByteWhereWhatEndsAtTheFirstNul) {
    try {
        (void)checks::StrictInteger("1\0"sv);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        // A copy, as an exception display may keep, reads the same.
        const EConvertError copy = e;
        EXPECT_EQ(copy.Message(), "'1\0' is not a valid integer value"sv);
        // EXPECT_STREQ compares up to the terminating NUL, so this checks that what() of the copy
        // stops right after the quote and the 1.
        EXPECT_STREQ(copy.what(), "'1");
    }
}

}  // namespace
