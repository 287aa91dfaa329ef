// SPDX-License-Identifier: MIT
// A stand-in for a text too long to keep: every check gives the same verdict, or fails with the
// same error, on the short text that LongText keeps as on the whole text.
//
// Why a short text suffices. A text is a run of blanks (bytes 0x00..0x20), a core from its first
// to its last other byte, and a run of blanks. A check can say well formed only when the core has
// the identifier's length, at most 25 bytes, and its error comes from the first 6 bytes alone.
// Beyond that, the checks read a blank as a 0 and otherwise look at the text by position only
// within its first 27 bytes, by the parity of each position (the AMKA's Luhn sum), or through
// the AFM's doubling sum, in which a byte 32 places before the check character no longer counts.
// So a core of more than kLongestCore bytes may be replaced by any 26 bytes that are not blanks
// after the first 6, and each run of blanks may be cut to its first kBlanksKept bytes, give or
// take one to keep its length's parity.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cli {

class LongText {
public:
    static constexpr std::size_t kLongestCore = 32;
    static constexpr std::size_t kBlanksKept = 64;

    // Appends the next bytes of the text.
    void Append(std::string_view bytes) noexcept;

    // The stand-in for the text appended so far, valid until the next call; its size is at most
    // 2 * kBlanksKept + kLongestCore + 2.
    [[nodiscard]] std::string_view Text() noexcept;

    // Starts a new, empty text.
    void Clear() noexcept;

private:
    static constexpr std::size_t kHeadSize = 6;
    static constexpr std::size_t kBlanksHeld = kBlanksKept + 1;

    // How many bytes of a run of `length` blanks the stand-in keeps.
    [[nodiscard]] static std::size_t Kept(std::uint64_t length) noexcept;

    std::array<char, kHeadSize> head_{};
    std::size_t headSize_ = 0;
    std::array<char, kBlanksHeld> leading_{};
    std::uint64_t leadingCount_ = 0;
    std::array<char, kLongestCore> core_{};
    std::size_t coreSize_ = 0;
    // The blanks after the last byte of the core so far: trailing, unless a byte follows them.
    std::array<char, kBlanksHeld> trailing_{};
    std::uint64_t trailingCount_ = 0;
    bool coreTooLong_ = false;
    std::array<char, 2 * kBlanksHeld + kLongestCore> text_{};
};

}  // namespace cli
