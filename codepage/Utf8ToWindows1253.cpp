// SPDX-License-Identifier: MIT
#include "codepage/Utf8ToWindows1253.h"

#include "codepage/utf8.h"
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
        const Utf8Lead lead = LeadOf(byte);
        if (lead.continuation < 0) {
            *out++ = '?';
            continue;
        }
        remaining_ = lead.continuation;
        code_ = lead.bits;
        lowest_ = lead.lowest;
        highest_ = lead.highest;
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
