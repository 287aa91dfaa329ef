// SPDX-License-Identifier: MIT
// UTF-8 into Windows-1253: characters in and out of the code page, and malformed UTF-8, whole
// and split between pieces at every point.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "codepage/Utf8ToWindows1253.h"
#include "codepage/utf8.h"

namespace {

// Converts `utf8` in pieces cut at `cuts` (offsets in increasing order).
std::string Converted(std::string_view utf8, const std::vector<std::size_t>& cuts = {}) {
    codepage::Utf8ToWindows1253 converter;
    std::string out;
    std::size_t from = 0;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(utf8.size());
    for (const std::size_t end : ends) {
        const std::string_view piece = utf8.substr(from, end - from);
        std::string buffer(piece.size() + codepage::Utf8ToWindows1253::kMaxHeld, '\0');
        buffer.resize(converter.Convert(piece, buffer.data()));
        out += buffer;
        from = end;
    }
    std::string rest(codepage::Utf8ToWindows1253::kMaxHeld, '\0');
    rest.resize(converter.Finish(rest.data()));
    return out + rest;
}

struct Case {
    std::string utf8;
    std::string expected;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // ASCII, control characters and NUL pass through
        {"", ""},
        {"123456783", "123456783"},
        {"A1 b\t\r", "A1 b\t\r"},
        {std::string("1\0"
                     "2",
                     3),
         std::string("1\0"
                     "2",
                     3)},
        // Greek letters, with tonos and dialytika, and the verdict words
        {"ΑΒΩ αως", "\xC1\xC2\xD9 \xE1\xF9\xF2"},
        {"\u0386\u0388\u038f\u03ac\u03ce\u0390\u03b0", "\xA2\xB8\xBF\xDC\xFE\xC0\xE0"},
        {"ΣΩΣΤΟ ΛΑΘΟΣ", "\xD3\xD9\xD3\xD4\xCF \xCB\xC1\xC8\xCF\xD3"},
        // other characters of the code page: two and three bytes in UTF-8
        {"\u20ac\u2018\u2019\u201c\u201d\u2013\u2014\u2026", "\x80\x91\x92\x93\x94\x96\x97\x85"},
        {"\u00a0\u00ab\u00bb\u00b7\u00a3\u00b2\u00b3", "\xA0\xAB\xBB\xB7\xA3\xB2\xB3"},
        // outside the code page: one "?" per character, whatever its length in UTF-8
        {"\u00e9", "?"},
        {"\uff11\uff12", "??"},  // full-width digits are not ASCII digits
        {"\u00b9\u2074", "??"},  // superscript one and four are not in the code page
        {"e\u0301", "e?"},       // a combining accent is a character of its own
        {"\u03a2\u1f00", "??"},  // unassigned and polytonic Greek
        {"\ufffd\ufeff", "??"},  // the replacement character and the byte order mark
        {"1\U0001F600\U0001F600"
         "2",
         "1??2"},
        {"\U0010FFFF", "?"},
        // malformed UTF-8: one "?" per byte that belongs to no well-formed sequence
        {"\xC1"
         "1",
         "?1"},                        // a Windows-1253 letter is no UTF-8 lead byte
        {"\x80\xBF", "??"},            // continuation bytes alone
        {"\xC0\x80\xC1\xBF", "????"},  // overlong two-byte forms
        {"\xE0\x80\xAF", "???"},       // an overlong three-byte form
        {"\xF0\x8F\xBF\xBF", "????"},  // an overlong four-byte form
        {"\xED\xA0\x80", "???"},       // an encoded surrogate
        {"\xED\x9F\xBF", "?"},         // U+D7FF, just below the surrogates, outside
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\xF5\x80\xFE\xFF", "????"},  // bytes that never occur
        {"\xE2\x82"
         "A",
         "??A"},                             // cut short by an ASCII byte
        {"\xE2\x82\xE2\x82\xAC", "??\x80"},  // cut short by the start of a sequence
        {"\xCE"
         "\xCE\x91",
         "?\xC1"},
        {"\xF0\x9F\x98", "???"},  // cut short by the end of the text
        {"Α\xCE", "\xC1?"},
    };
    return cases;
}

TEST(Utf8ToWindows1253, ConvertsAsTheEditBoxDoes) {
    for (const auto& [utf8, expected] : Cases()) {
        EXPECT_EQ(Converted(utf8), expected) << testing::PrintToString(utf8);
    }
}

TEST(Utf8ToWindows1253, GivesTheSameInPiecesCutAnywhere) {
    for (const auto& [utf8, expected] : Cases()) {
        for (std::size_t cut = 0; cut <= utf8.size(); ++cut) {
            EXPECT_EQ(Converted(utf8, {cut}), expected)
                << testing::PrintToString(utf8) << " cut at " << cut;
        }
        std::vector<std::size_t> everyByte;
        for (std::size_t cut = 1; cut < utf8.size(); ++cut) {
            everyByte.push_back(cut);
        }
        EXPECT_EQ(Converted(utf8, everyByte), expected) << testing::PrintToString(utf8);
    }
}

// What the first "?" of a text stood for, whole and in pieces cut at every point.
TEST(Utf8ToWindows1253, NamesTheCharacterThatItsFirstQuestionMarkReplaced) {
    const struct {
        std::string utf8;
        std::string replaced;
    } cases[] = {
        {"123", ""},
        {"Α\uff11\uff12", "\uff11"},
        {"1\U0001F600\u00e9", "\U0001F600"},
        {"\u00e9?", "\u00e9"},
        {"?\u00e9", ""},         // a question mark of the text comes first
        {"\xFF\u00e9", ""},      // and so does a byte that is no UTF-8
        {"\xE2\x82\u00e9", ""},  // or a sequence cut short
        {"\xE2\x82", ""},
    };
    for (const auto& [utf8, replaced] : cases) {
        for (std::size_t cut = 0; cut <= utf8.size(); ++cut) {
            SCOPED_TRACE(testing::PrintToString(utf8) + " cut at " + std::to_string(cut));
            codepage::Utf8ToWindows1253 converter;
            char out[16];
            static_cast<void>(converter.Convert(std::string_view(utf8).substr(0, cut), out));
            static_cast<void>(converter.Convert(std::string_view(utf8).substr(cut), out));
            EXPECT_EQ(converter.FirstReplaced(), replaced);
            static_cast<void>(converter.Finish(out));
            EXPECT_EQ(converter.FirstReplaced(), "");
        }
    }
}

TEST(Utf8ToWindows1253, StartsAfreshAfterFinish) {
    codepage::Utf8ToWindows1253 converter;
    char out[8];
    EXPECT_EQ(converter.Convert("\xE2\x82", out), 0u);
    EXPECT_EQ(converter.Finish(out), 2u);
    EXPECT_EQ(converter.Convert("\xAC", out), 1u);  // not the end of the sequence before
    EXPECT_EQ(out[0], '?');
}

TEST(Utf8ToUtf16, DecodesEachWellFormedSequenceAndReplacesEachOtherByte) {
    const struct {
        std::string_view utf8;
        std::u16string_view utf16;
    } cases[] = {
        {"", u""},
        {"C:\\Users\\\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82",
         u"C:\\Users\\\u0393\u03B9\u03CE\u03C1\u03B3\u03BF\u03C2"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
        {"\xFF", u"\uFFFD"},
        {"\xCE", u"\uFFFD"},                      // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // an overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"a\xE2\x82z", u"a\uFFFD\uFFFDz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codepage::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    }
}

TEST(Utf16ToUtf8, EncodesEachCharacterAndReplacesEachLoneSurrogate) {
    const struct {
        std::u16string_view utf16;
        std::string_view utf8;
    } cases[] = {
        {u"", ""},
        {u"A\t\u007F", "A\t\x7F"},
        {std::u16string_view(u"a\0b", 3), std::string_view("a\0b", 3)},
        // the last character of one, two and three bytes, and the first of two and three
        {u"\u0080\u07FF\u0800\uFFFF", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {u"C:\\\u0393\u03B9\u03CE\u03C1\u03B3\u03BF\u03C2.xlsx",
         "C:\\\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82.xlsx"},
        {u"\u20AC\u4E2D", "\xE2\x82\xAC\xE4\xB8\xAD"},
        // surrogate pairs: the first and the last character beyond U+FFFF
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // a high surrogate alone, at the end or before another character; a low one alone; two
        // high ones and a low one: the second pairs
        {u"a\xD800", "a\xEF\xBF\xBD"},
        {u"\xD800z", "\xEF\xBF\xBDz"},
        {u"\xDC00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD800\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codepage::Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
        // What it writes is read back as it was, but for the replaced surrogates.
        if (c.utf8.find("\xEF\xBF\xBD") == std::string_view::npos) {
            EXPECT_EQ(codepage::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        }
    }
}

}  // namespace
