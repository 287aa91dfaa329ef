#include "cli/LongText.h"

#include <algorithm>

namespace cli {

void LongText::Append(std::string_view bytes) noexcept {
    for (const char byte : bytes) {
        if (head_size_ < kHeadSize) {
            head_[head_size_++] = byte;
        } else if (core_too_long_) {
            return;
        }
        if (core_too_long_) {
            continue;
        }
        const bool blank = static_cast<unsigned char>(byte) <= 0x20;
        if (core_size_ == 0) {
            if (blank) {
                if (leading_count_ < kBlanksHeld) {
                    leading_[leading_count_] = byte;
                }
                ++leading_count_;
                continue;
            }
        } else if (blank) {
            if (trailing_count_ < kBlanksHeld) {
                trailing_[trailing_count_] = byte;
            }
            ++trailing_count_;
            continue;
        }
        // Blanks followed by this byte lie inside the core.
        if (core_size_ + trailing_count_ + 1 > kLongestCore) {
            core_too_long_ = true;
            continue;
        }
        const auto inside = static_cast<std::size_t>(trailing_count_);
        std::copy_n(trailing_.begin(), inside, core_.begin() + core_size_);
        core_size_ += inside;
        trailing_count_ = 0;
        core_[core_size_++] = byte;
    }
}

std::string_view LongText::Text() noexcept {
    auto out = text_.begin();
    if (core_too_long_) {
        out = std::copy_n(head_.begin(), head_size_, out);
        out = std::fill_n(out, kLongestCore - kHeadSize, '?');
    } else {
        out = std::copy_n(leading_.begin(), Kept(leading_count_), out);
        out = std::copy_n(core_.begin(), core_size_, out);
        out = std::copy_n(trailing_.begin(), Kept(trailing_count_), out);
    }
    return {text_.data(), static_cast<std::size_t>(out - text_.begin())};
}

void LongText::Clear() noexcept {
    head_size_ = 0;
    leading_count_ = 0;
    core_size_ = 0;
    trailing_count_ = 0;
    core_too_long_ = false;
}

std::size_t LongText::Kept(std::uint64_t length) noexcept {
    if (length <= kBlanksHeld) {
        return static_cast<std::size_t>(length);
    }
    return kBlanksKept + static_cast<std::size_t>((length - kBlanksKept) % 2);
}

}  // namespace cli
