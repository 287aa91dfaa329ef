// SPDX-License-Identifier: MIT
// What reaches a terminal of a line or a file name: well-formed UTF-8 as it is, and as escapes
// every control and every byte of a sequence that is not well formed, however it is malformed.
#include <gtest/gtest.h>

#include <string>

#include "cli/visible_text.h"

namespace {

TEST(VisibleText, EscapesControlsAndWhatIsNotWellFormedUtf8) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        // well formed: ASCII, Greek, the euro sign, an emoji, the last code point
        {"123456783", "123456783"},
        {"\xCE\xA9\xCE\xB1", "\xCE\xA9\xCE\xB1"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        // controls: C0, DEL and C1 (U+009B is a CSI), well formed or not
        {"\x1b"
         "c",
         "\\x1bc"},
        {"\x7f", "\\x7f"},
        {"\xC2\x9B", "\\xc2\\x9b"},
        {"\x9B", "\\x9b"},
        // overlong forms: of U+009B, the 8-bit CSI, of NUL, of "/" and of U+FFFF
        {"\xE0\x82\x9B", "\\xe0\\x82\\x9b"},
        {"\xC0\x80", "\\xc0\\x80"},
        {"\xC1\xAF", "\\xc1\\xaf"},
        {"\xF0\x8F\xBF\xBF", "\\xf0\\x8f\\xbf\\xbf"},
        // encoded surrogates and code points above U+10FFFF
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"\xED\xBF\xBF", "\\xed\\xbf\\xbf"},
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xF5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        // cut short, or broken by the next character, which is read afresh
        {"\xCE", "\\xce"},
        {"\xE2\x82"
         "A",
         "\\xe2\\x82A"},
        {"\xCE\xCE\xA9", "\\xce\xCE\xA9"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(cli::VisibleText(text), shown) << cli::VisibleText(text);
    }
}

}  // namespace
