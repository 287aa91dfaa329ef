// SPDX-License-Identifier: MIT
// The Windows-1253 table: every byte to its character and back, and into UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "codepage/Utf8ToWindows1253.h"
#include "codepage/windows1253.h"

namespace {

TEST(Windows1253, EveryAssignedByteRoundTrips) {
    int assigned = 0;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        const char32_t character = codepage::Windows1253Character(byte);
        if (character == codepage::kReplacementCharacter) {
            EXPECT_EQ(codepage::Windows1253Byte(character), '?') << value;
            continue;
        }
        ++assigned;
        EXPECT_EQ(codepage::Windows1253Byte(character), static_cast<char>(byte)) << value;
    }
    EXPECT_EQ(assigned, 256 - 17);
}

TEST(Windows1253ToUtf8, DecodesByTheCodePage) {
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"'A1' is not a valid integer value.", "'A1' is not a valid integer value."},
        {"'\xC1"
         "1' is not a valid integer value.",
         "'Α1' is not a valid integer value."},
        {"\xD3\xD9\xD3\xD4\xCF", "ΣΩΣΤΟ"},
        {"\x80\xA2\xB4\xB5\xBD\xFE\xA0", "\u20ac\u0386\u0384\u00b5\u00bd\u03ce\u00a0"},
        {std::string("'\0"
                     "1'",
                     4),
         std::string("'\0"
                     "1'",
                     4)},
        // an unassigned byte is the replacement character
        {"\x81\xAA\xD2\xFF", "\ufffd\ufffd\ufffd\ufffd"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(codepage::Windows1253ToUtf8(bytes), expected) << testing::PrintToString(bytes);
    }
}

TEST(Windows1253ToUtf8, IsUndoneByTheEditBoxRules) {
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string utf8 = codepage::Windows1253ToUtf8(byte);
        codepage::Utf8ToWindows1253 converter;
        char out[8];
        std::size_t size = converter.Convert(utf8, out);
        size += converter.Finish(out + size);
        const bool assigned = codepage::Windows1253Character(static_cast<unsigned char>(value)) !=
                              codepage::kReplacementCharacter;
        EXPECT_EQ(std::string(out, size), assigned ? byte : "?") << value;
    }
}

}  // namespace
