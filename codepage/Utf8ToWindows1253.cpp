// SPDX-License-Identifier: MIT
#include "codepage/Utf8ToWindows1253.h"

#include <algorithm>
#include <cstring>

#include "codepage/utf8.h"
#include "codepage/windows1253.h"

namespace codepage {

// Reads one byte per pass and carries a held sequence across calls in the members, so a character
// split between two pieces is written once it completes.
std::size_t Utf8ToWindows1253::Convert(std::string_view utf8, char* out) noexcept {
    char* const start = out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (remaining_ > 0) {
            if (byte < lowest_ || byte > highest_) {
                // The sequence breaks off: each byte taken is a "?", and this byte starts afresh.
                out += Drop(out);
                continue;
            }
            code_ = (code_ << 6) | (byte & 0x3Fu);
            sequence_[static_cast<std::size_t>(taken_++)] = static_cast<char>(byte);
            // Only the first continuation byte has the narrowed range from the lead; the rest take
            // any of 80..BF.
            lowest_ = 0x80;
            highest_ = 0xBF;
            if (--remaining_ == 0) {
                const char converted = Windows1253Byte(code_);
                if (converted == '?' && !questionWritten_) {
                    questionWritten_ = true;
                    // The record is kept only when no "?" came before, in earlier calls
                    // (questionWritten_) or earlier in this output, so FirstReplaced names only a
                    // character behind the first "?".
                    if (std::memchr(start, '?', static_cast<std::size_t>(out - start)) == nullptr) {
                        replacedSize_ = static_cast<std::size_t>(taken_);
                        std::copy_n(sequence_.begin(), replacedSize_, replaced_.begin());
                    }
                }
                *out++ = converted;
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
        // A byte that begins no sequence (80..C1, F5..FF) becomes one "?" and holds nothing.
        if (lead.continuation < 0) {
            *out++ = '?';
            continue;
        }
        remaining_ = lead.continuation;
        code_ = lead.bits;
        lowest_ = lead.lowest;
        highest_ = lead.highest;
        sequence_[0] = static_cast<char>(byte);
        taken_ = 1;
    }
    const auto written = static_cast<std::size_t>(out - start);
    // A "?" of this call, of the text or of bytes that are not UTF-8, comes before any later one.
    questionWritten_ = questionWritten_ || std::memchr(start, '?', written) != nullptr;
    return written;
}

std::size_t Utf8ToWindows1253::Finish(char* out) noexcept {
    // Clears the record of the first replacement for the next text before the held bytes are
    // flushed.
    questionWritten_ = false;
    replacedSize_ = 0;
    return Drop(out);
}

// taken_ is at most 3 while a sequence is open, as a four-byte one completes on its third
// continuation byte, so at most kMaxHeld bytes are written.
std::size_t Utf8ToWindows1253::Drop(char* out) noexcept {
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
