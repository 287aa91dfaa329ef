// SPDX-License-Identifier: MIT
// Μετατροπή UTF-8 (UTF-8 conversion): UTF-8 into Windows-1253 by the rules of the window's edit
// box: one byte per character, "?" for a character outside the code page (see Windows1253Byte),
// whatever its length in UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace codepage {

// Converts UTF-8 given in pieces of any size; a sequence may be split between pieces. A byte that
// is not part of a well-formed UTF-8 sequence (a stray continuation byte, an overlong form, an
// encoded surrogate, a code point above U+10FFFF, a sequence cut short) becomes one "?" of its
// own, and the bytes after it are read afresh: "\xE2\x82" + "A" gives "??A".
class Utf8ToWindows1253 {
public:
    // The most bytes that Convert writes beyond the size of its input: a sequence that an earlier
    // piece began and this one breaks gives one "?" per byte already taken.
    static constexpr std::size_t kMaxHeld = 3;

    // Converts `utf8` into `out`, which must have room for utf8.size() + kMaxHeld bytes, and
    // returns the number of bytes written. A sequence still incomplete at the end of `utf8` is
    // held for the next call.
    std::size_t Convert(std::string_view utf8, char* out) noexcept;

    // Ends the input: a sequence still incomplete gives one "?" per byte of it, written to `out`
    // (room for kMaxHeld bytes). Returns the number of bytes written and makes the converter
    // ready for a new text.
    std::size_t Finish(char* out) noexcept;

    // The character that the first "?" written since the converter was made or last finished
    // stands for, in UTF-8, when it is one outside the code page; empty when that "?" is one of
    // the text or stands for bytes that are not UTF-8, or none has been written: so that a
    // message can name the character that was typed. Valid until the next call.
    [[nodiscard]] std::string_view FirstReplaced() const noexcept {
        return {replaced_.data(), replacedSize_};
    }

private:
    // Writes one "?" for each byte of the sequence held, and holds none.
    std::size_t Drop(char* out) noexcept;

    char32_t code_ = 0;
    int taken_ = 0;      // bytes of the current sequence read so far, its first byte included
    int remaining_ = 0;  // continuation bytes still wanted
    // The range of the next continuation byte, narrower after some first bytes (E0, ED, F0, F4).
    unsigned char lowest_ = 0x80;
    unsigned char highest_ = 0xBF;
    std::array<char, kMaxHeld + 1> sequence_{};  // the bytes of the current sequence
    bool questionWritten_ = false;               // since the start of the text
    std::array<char, kMaxHeld + 1> replaced_{};
    std::size_t replacedSize_ = 0;
};

}  // namespace codepage
