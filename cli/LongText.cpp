// SPDX-License-Identifier: MIT
#include "cli/LongText.h"

#include <algorithm>

namespace cli {

// Each byte goes into the head while it has room, blank or not. The text is also sorted into its
// leading blanks, its core and the blanks after the core, and the blanks are counted past what is
// held.
void LongText::Append(std::string_view bytes) noexcept {
    for (const char byte : bytes) {
        if (headSize_ < kHeadSize) {
            head_[headSize_++] = byte;
        } else if (coreTooLong_) {
            return;
        }
        if (coreTooLong_) {
            continue;
        }
        const bool blank = static_cast<unsigned char>(byte) <= 0x20;
        if (coreSize_ == 0) {
            if (blank) {
                if (leadingCount_ < kBlanksHeld) {
                    leading_[leadingCount_] = byte;
                }
                ++leadingCount_;
                continue;
            }
        } else if (blank) {
            if (trailingCount_ < kBlanksHeld) {
                trailing_[trailingCount_] = byte;
            }
            ++trailingCount_;
            continue;
        }
        // Blanks followed by this byte lie inside the core.
        if (coreSize_ + trailingCount_ + 1 > kLongestCore) {
            // E.g. a 30-byte core with 2 held blanks and one more byte would need 33 bytes.
            coreTooLong_ = true;
            continue;
        }
        const auto inside = static_cast<std::size_t>(trailingCount_);
        std::copy_n(trailing_.begin(), inside, core_.begin() + coreSize_);
        coreSize_ += inside;
        trailingCount_ = 0;
        core_[coreSize_++] = byte;
    }
}

std::string_view LongText::Text() noexcept {
    auto out = text_.begin();
    if (coreTooLong_) {
        out = std::copy_n(head_.begin(), headSize_, out);
        // The head is followed by kLongestCore - kHeadSize '?' bytes, none of them blank.
        out = std::fill_n(out, kLongestCore - kHeadSize, '?');
    } else {
        out = std::copy_n(leading_.begin(), Kept(leadingCount_), out);
        out = std::copy_n(core_.begin(), coreSize_, out);
        out = std::copy_n(trailing_.begin(), Kept(trailingCount_), out);
    }
    return {text_.data(), static_cast<std::size_t>(out - text_.begin())};
}

void LongText::Clear() noexcept {
    headSize_ = 0;
    leadingCount_ = 0;
    coreSize_ = 0;
    trailingCount_ = 0;
    coreTooLong_ = false;
}

std::size_t LongText::Kept(std::uint64_t length) noexcept {
    if (length <= kBlanksHeld) {
        return static_cast<std::size_t>(length);
    }
    // E.g. 100 blanks keep 64 and 101 keep 65, so the kept count has the run's parity; at most
    // kBlanksHeld come out, all of them held.
    return kBlanksKept + static_cast<std::size_t>((length - kBlanksKept) % 2);
}

}  // namespace cli
