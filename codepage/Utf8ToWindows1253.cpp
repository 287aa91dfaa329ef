// SPDX-License-Identifier: MIT
#include "codepage/Utf8ToWindows1253.h"

#include "codepage/windows1253.h"

namespace codepage {

std::size_t Utf8ToWindows1253::Convert(std::string_view utf8, char* out) noexcept {
    char* const start = out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (remaining_ > 0) {
            if (byte < lowest_ || byte > highest_) {
                // The sequence breaks off: each byte taken is a "?", and this byte starts afresh.
                out += Finish(out);
                continue;
            }
            code_ = (code_ << 6) | (byte & 0x3Fu);
            ++taken_;
            lowest_ = 0x80;
            highest_ = 0xBF;
            if (--remaining_ == 0) {
                *out++ = Windows1253Byte(code_);
                taken_ = 0;
            }
            ++i;
            continue;
        }
        ++i;
        if (byte < 0x80) {
            *out++ = static_cast<char>(byte);
            continue;
        }
        // The first byte fixes the length and, for the shortest and longest forms of each
        // length, the range of the second byte (no overlong form, no surrogate, nothing above
        // U+10FFFF).
        if (byte >= 0xC2 && byte <= 0xDF) {
            remaining_ = 1;
            code_ = byte & 0x1Fu;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            remaining_ = 2;
            code_ = byte & 0x0Fu;
            if (byte == 0xE0) {
                lowest_ = 0xA0;
            } else if (byte == 0xED) {
                highest_ = 0x9F;
            }
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            remaining_ = 3;
            code_ = byte & 0x07u;
            if (byte == 0xF0) {
                lowest_ = 0x90;
            } else if (byte == 0xF4) {
                highest_ = 0x8F;
            }
        } else {
            *out++ = '?';
            continue;
        }
        taken_ = 1;
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t Utf8ToWindows1253::Finish(char* out) noexcept {
    const auto held = static_cast<std::size_t>(taken_);
    for (std::size_t i = 0; i < held; ++i) {
        out[i] = '?';
    }
    code_ = 0;
    taken_ = 0;
    remaining_ = 0;
    lowest_ = 0x80;
    highest_ = 0xBF;
    return held;
}

}  // namespace codepage
