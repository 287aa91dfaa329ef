// SPDX-License-Identifier: MIT
#include "codepage/windows1253.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace codepage {

namespace {

// Marks a byte with no character. Windows1253Character returns it for such a byte, and the
// inverted table leaves it out.
constexpr auto kUnassigned = static_cast<char16_t>(kReplacementCharacter);

// Bytes 0x80..0xFF of the code page, from its definition; the rest is ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    // 0x80
    u'\u20AC',
    kUnassigned,
    u'\u201A',
    u'\u0192',
    u'\u201E',
    u'\u2026',
    u'\u2020',
    u'\u2021',
    kUnassigned,
    u'\u2030',
    kUnassigned,
    u'\u2039',
    kUnassigned,
    kUnassigned,
    kUnassigned,
    kUnassigned,
    // 0x90
    kUnassigned,
    u'\u2018',
    u'\u2019',
    u'\u201C',
    u'\u201D',
    u'\u2022',
    u'\u2013',
    u'\u2014',
    kUnassigned,
    u'\u2122',
    kUnassigned,
    u'\u203A',
    kUnassigned,
    kUnassigned,
    kUnassigned,
    kUnassigned,
    // 0xA0
    u'\u00A0',
    u'\u0385',
    u'\u0386',
    u'\u00A3',
    u'\u00A4',
    u'\u00A5',
    u'\u00A6',
    u'\u00A7',
    u'\u00A8',
    u'\u00A9',
    kUnassigned,
    u'\u00AB',
    u'\u00AC',
    u'\u00AD',
    u'\u00AE',
    u'\u2015',
    // 0xB0
    u'\u00B0',
    u'\u00B1',
    u'\u00B2',
    u'\u00B3',
    u'\u0384',
    u'\u00B5',
    u'\u00B6',
    u'\u00B7',
    u'\u0388',
    u'\u0389',
    u'\u038A',
    u'\u00BB',
    u'\u038C',
    u'\u00BD',
    u'\u038E',
    u'\u038F',
    // 0xC0
    u'\u0390',
    u'\u0391',
    u'\u0392',
    u'\u0393',
    u'\u0394',
    u'\u0395',
    u'\u0396',
    u'\u0397',
    u'\u0398',
    u'\u0399',
    u'\u039A',
    u'\u039B',
    u'\u039C',
    u'\u039D',
    u'\u039E',
    u'\u039F',
    // 0xD0
    u'\u03A0',
    u'\u03A1',
    kUnassigned,
    u'\u03A3',
    u'\u03A4',
    u'\u03A5',
    u'\u03A6',
    u'\u03A7',
    u'\u03A8',
    u'\u03A9',
    u'\u03AA',
    u'\u03AB',
    u'\u03AC',
    u'\u03AD',
    u'\u03AE',
    u'\u03AF',
    // 0xE0
    u'\u03B0',
    u'\u03B1',
    u'\u03B2',
    u'\u03B3',
    u'\u03B4',
    u'\u03B5',
    u'\u03B6',
    u'\u03B7',
    u'\u03B8',
    u'\u03B9',
    u'\u03BA',
    u'\u03BB',
    u'\u03BC',
    u'\u03BD',
    u'\u03BE',
    u'\u03BF',
    // 0xF0
    u'\u03C0',
    u'\u03C1',
    u'\u03C2',
    u'\u03C3',
    u'\u03C4',
    u'\u03C5',
    u'\u03C6',
    u'\u03C7',
    u'\u03C8',
    u'\u03C9',
    u'\u03CA',
    u'\u03CB',
    u'\u03CC',
    u'\u03CD',
    u'\u03CE',
    kUnassigned,
};

// Counted at compile time, so the inverted table below has exactly one slot per assigned byte and
// no empty entries to sort.
constexpr std::size_t kAssignedCount = static_cast<std::size_t>(
    std::count_if(kHighHalf.begin(), kHighHalf.end(), [](char16_t c) { return c != kUnassigned; }));

// One pair of the code page, read from character to byte.
struct Assignment {
    char16_t character;
    char byte;
};

// The high half inverted and sorted by character, for a binary search per character encoded.
constexpr std::array<Assignment, kAssignedCount> kSortedAssignments = [] {
    // Runs at compile time. Each slot holds a table character and its byte, 0x80 plus the slot's
    // index.
    std::array<Assignment, kAssignedCount> sorted{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] != kUnassigned) {
            sorted[count++] = {kHighHalf[i], static_cast<char>(0x80 + i)};
        }
    }
    // Sorted by character so that Windows1253Byte can use lower_bound, which needs ascending
    // order.
    std::sort(sorted.begin(), sorted.end(),
              [](const Assignment& a, const Assignment& b) { return a.character < b.character; });
    return sorted;
}();

}  // namespace

// Bytes below 0x80 stand for themselves, and the rest are indexed from 0x80. An unassigned byte
// gives kUnassigned, not an error.
char32_t Windows1253Character(unsigned char byte) noexcept {
    return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80u]};
}

char Windows1253Byte(char32_t character) noexcept {
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    // lower_bound gives the first entry not below the character. That may be a larger one or the
    // end, so equality is tested as well. U+4E00 is above every entry, reaches the end and gives
    // "?".
    const auto found =
        std::lower_bound(kSortedAssignments.begin(), kSortedAssignments.end(), character,
                         [](const Assignment& a, char32_t wanted) { return a.character < wanted; });
    const bool assigned = found != kSortedAssignments.end() && found->character == character;
    return assigned ? found->byte : '?';
}

// One UTF-16 unit per byte, as every table value is a single char16_t, so the result has exactly
// as many units as the input has bytes.
std::u16string Windows1253ToUtf16(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[i] = static_cast<char16_t>(Windows1253Character(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

std::string Utf16ToWindows1253(std::u16string_view text) {
    const auto high = [](char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; };
    const auto low = [](char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; };
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A pair counts once, so u"A\xD83D\xDE00" gives "A?", two bytes and not three.
        if (high(text[i]) && i + 1 < text.size() && low(text[i + 1])) {
            ++i;  // the pair is one character, outside the code page
            bytes.push_back('?');
            continue;
        }
        // An unpaired surrogate is a character outside the code page too.
        bytes.push_back(Windows1253Byte(text[i]));
    }
    return bytes;
}

std::string Windows1253ToUtf8(std::string_view bytes) {
    // Written through a pointer into room for the longest result, as push_back per byte costs
    // more than the conversion: a report may convert every cell.
    std::string utf8(bytes.size() * 3, '\0');
    char* out = utf8.data();
    for (const char byte : bytes) {
        const char32_t c = Windows1253Character(static_cast<unsigned char>(byte));
        // Every character of the code page, U+FFFD included, lies below U+10000.
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Trims the room left unused. "A" followed by a byte whose character lies below U+0800 writes
    // 1 + 2 of the 6 bytes reserved.
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return utf8;
}

}  // namespace codepage
