// SPDX-License-Identifier: MIT
// The Windows-1253 codec of the window systems' UTF-16 texts: decoding every byte, encoding
// characters in and out of the code page.
#include <gtest/gtest.h>

#include <string>

#include "codepage/windows1253.h"

namespace {

using codepage::Utf16ToWindows1253;
using codepage::Windows1253ToUtf16;

struct EncodeCase {
    const char16_t* text;
    std::string expected;
};

TEST(Utf16ToWindows1253, EncodesOneBytePerCharacter) {
    const EncodeCase cases[] = {
        // ASCII, control characters and NUL pass through
        {u"", ""},
        {u"123456783", "123456783"},
        {u"A1 b\t", "A1 b\t"},
        // Greek capitals and small letters, with tonos and dialytika
        {u"\u0391\u0392\u03a9", "\xC1\xC2\xD9"},
        {u"\u03b1\u03c9\u03c2", "\xE1\xF9\xF2"},
        {u"\u0386\u0388\u038f\u03ac\u03ce\u0390\u03b0", "\xA2\xB8\xBF\xDC\xFE\xC0\xE0"},
        {u"\u03aa\u03ab\u03ca\u03cb", "\xDA\xDB\xFA\xFB"},
        // the verdict words
        {u"\u03a3\u03a9\u03a3\u03a4\u039f", "\xD3\xD9\xD3\xD4\xCF"},
        {u"\u039b\u0391\u0398\u039f\u03a3", "\xCB\xC1\xC8\xCF\xD3"},
        // tonos U+0384 and dialytika tonos U+0385, the euro sign, typographic marks
        {u"\u0384\u0384", "\xB4\xB4"},
        {u"\u0385", "\xA1"},
        {u"\u20ac", "\x80"},
        {u"\u2018\u2019\u201c\u201d\u2013\u2014\u2026", "\x91\x92\x93\x94\x96\x97\x85"},
        {u"\u00a0\u00ab\u00bb\u00b7", "\xA0\xAB\xBB\xB7"},
        // outside the code page: exactly one "?" per character, never 0x1A, never best fit
        {u"\U0001F600", "?"},
        {u"1\U0001F600\U0001F600"
         u"2",
         "1??2"},
        {u"\uff11\uff12", "??"},         // full-width digits are not ASCII digits
        {u"\u00b9\u2074", "??"},         // superscript one and four: not in the code page
        {u"\u00b2\u00b3", "\xB2\xB3"},   // superscript two and three are in it
        {u"e\u0301", "e?"},              // a combining accent is a character of its own
        {u"\u00e9\u00c4\u0152", "???"},  // Latin letters that the code page lacks
        {u"\u03a2\u03d0\u1f00", "???"},  // unassigned and polytonic Greek
        {u"\ufffd\u001a", "?\x1A"},      // U+FFFD is outside; U+001A is ASCII
        {u"a\xd800"
         u"b",
         "a?b"},             // an unpaired high surrogate
        {u"a\xdc00", "a?"},  // an unpaired low surrogate
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Utf16ToWindows1253(text), expected) << expected;
    }
}

TEST(Utf16ToWindows1253, KeepsNul) {
    EXPECT_EQ(Utf16ToWindows1253(std::u16string(1, u'\0')), std::string(1, '\0'));
}

struct DecodeCase {
    std::string bytes;
    const char16_t* expected;
};

TEST(Windows1253ToUtf16, DecodesByTheCodePage) {
    const DecodeCase cases[] = {
        {"", u""},
        {"'A1' is not a valid integer value", u"'A1' is not a valid integer value"},
        {"'\xC1"
         "1'",
         u"'\u03911'"},
        {"\xD3\xD9\xD3\xD4\xCF", u"\u03a3\u03a9\u03a3\u03a4\u039f"},
        {"\x80\xA2\xB4\xB5\xBD\xFE", u"\u20ac\u0386\u0384\u00b5\u00bd\u03ce"},
        // the seventeen unassigned bytes
        {"\x81\x88\x8A\x8C\x8D\x8E\x8F\x90\x98\x9A\x9C\x9D\x9E\x9F\xAA\xD2\xFF",
         u"\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd"
         u"\ufffd\ufffd\ufffd"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(Windows1253ToUtf16(bytes), expected) << bytes;
    }
    EXPECT_EQ(Windows1253ToUtf16(std::string(1, '\0')), std::u16string(1, u'\0'));
}

TEST(Windows1253, EveryAssignedByteRoundTrips) {
    int assigned = 0;
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::u16string decoded = Windows1253ToUtf16(byte);
        ASSERT_EQ(decoded.size(), 1u) << value;
        if (decoded.front() == u'\ufffd') {
            EXPECT_EQ(Utf16ToWindows1253(decoded), "?") << value;
            continue;
        }
        ++assigned;
        EXPECT_EQ(Utf16ToWindows1253(decoded), byte) << value;
    }
    EXPECT_EQ(assigned, 256 - 17);
}

}  // namespace
