// SPDX-License-Identifier: MIT
// The program's Windows-1253 table held to a reading of the code page made apart from it,
// Python's cp1253 codec (cp1253_reference.h, generated at build time): every byte into UTF-16
// and UTF-8, and every character back, by each conversion that the window and the batch command
// use. The round trips of the other tests cannot see two entries of the table swapped; this can.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "codepage/Utf8ToWindows1253.h"
#include "codepage/windows1253.h"
#include "cp1253_reference.h"

namespace {

using cp1253_reference::kCp1253Bytes;
using cp1253_reference::kCp1253Encodings;

// The bytes that Python's codec leaves undefined, as Unicode's table of the code page does.
// Windows gives them control or private-use characters of its own; the program gives them
// U+FFFD, so that such a byte never reads as a character, and encodes U+FFFD as "?".
constexpr unsigned char kUndefined[] = {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98,
                                        0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};

// "U+0391", for the messages of a failure.
std::string Named(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

std::string EditBoxBytes(std::string_view utf8) {
    codepage::Utf8ToWindows1253 converter;
    std::string out(utf8.size() + codepage::Utf8ToWindows1253::kMaxHeld, '\0');
    std::size_t size = converter.Convert(utf8, out.data());
    size += converter.Finish(out.data() + size);
    out.resize(size);
    return out;
}

TEST(Windows1253AsPython, LeavesUndefinedTheBytesThatItLeavesUndefined) {
    std::string undefined;
    for (int value = 0; value < 256; ++value) {
        if (!kCp1253Bytes[value].defined) {
            undefined.push_back(static_cast<char>(value));
        }
    }
    EXPECT_EQ(undefined, std::string(std::begin(kUndefined), std::end(kUndefined)));
    for (const unsigned char byte : kUndefined) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(codepage::Windows1253Character(byte), codepage::kReplacementCharacter) << +byte;
        EXPECT_EQ(codepage::Windows1253ToUtf16(text), u"\ufffd") << +byte;
        EXPECT_EQ(codepage::Windows1253ToUtf8(text), "\ufffd") << +byte;
    }
}

TEST(Windows1253AsPython, DecodesEveryDefinedByteAsItDoes) {
    for (int value = 0; value < 256; ++value) {
        const auto& reference = kCp1253Bytes[value];
        if (!reference.defined) {
            continue;
        }
        const std::string byte(1, static_cast<char>(value));
        EXPECT_EQ(codepage::Windows1253Character(static_cast<unsigned char>(value)),
                  reference.character)
            << value;
        EXPECT_EQ(codepage::Windows1253ToUtf16(byte),
                  std::u16string(1, static_cast<char16_t>(reference.character)))
            << value;
        EXPECT_EQ(codepage::Windows1253ToUtf8(byte), reference.utf8) << value;
    }
}

TEST(Windows1253AsPython, EncodesEveryCharacterThatItEncodesToItsByte) {
    for (const auto& [character, value, utf8] : kCp1253Encodings) {
        const std::string byte(1, static_cast<char>(value));
        EXPECT_EQ(codepage::Windows1253Byte(character), byte[0]) << Named(character);
        EXPECT_EQ(codepage::Utf16ToWindows1253(std::u16string(1, static_cast<char16_t>(character))),
                  byte)
            << Named(character);
        EXPECT_EQ(EditBoxBytes(utf8), byte) << Named(character);
    }
}

TEST(Windows1253AsPython, EncodesNoOtherCharacter) {
    // Every Unicode scalar value that the codec cannot encode is "?" for the program too.
    const auto* next = std::begin(kCp1253Encodings);
    for (char32_t character = 0; character < 0x110000; ++character) {
        if (character >= 0xD800 && character < 0xE000) {
            continue;
        }
        if (next != std::end(kCp1253Encodings) && next->character == character) {
            ++next;
            continue;
        }
        ASSERT_EQ(codepage::Windows1253Byte(character), '?') << Named(character);
    }
    EXPECT_EQ(next, std::end(kCp1253Encodings));
}

}  // namespace
