#include "checks/internal/mod97.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace checks::internal {

namespace {

// 10 has order 96 modulo 97, so the place values of a decimal number repeat
// modulo 97 every 96 digits.
constexpr std::size_t kPeriod = 96;

constexpr std::array<std::uint32_t, kPeriod> PlaceValues() {
    std::array<std::uint32_t, kPeriod> values{};
    std::uint32_t value = 1;
    for (std::uint32_t& v : values) {
        v = value;
        value = value * 10u % 97u;
    }
    return values;
}

// DigitWorth of every byte, looked up rather than computed in the loop.
constexpr std::array<std::uint32_t, 256> Worths() {
    std::array<std::uint32_t, 256> worths{};
    for (std::size_t byte = 0; byte < worths.size(); ++byte) {
        worths[byte] = static_cast<std::uint32_t>(DigitWorth(static_cast<char>(byte)));
    }
    return worths;
}

constexpr std::array<std::uint32_t, kPeriod> kPlaceValues = PlaceValues();
constexpr std::array<std::uint32_t, 256> kWorths = Worths();

}  // namespace

std::uint32_t Mod97(std::uint32_t prefix, CheckText text) noexcept {
    // Each digit times its place value modulo 97, summed: the products do not
    // depend on each other, so there is no chain of divisions, and one
    // remainder at the end suffices. Blocks of 96 digits from the end share
    // the place values; a block sums to at most 96 * 9 * 96, and the 64-bit
    // total cannot overflow for any text that fits in memory.
    std::uint64_t sum = 0;
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t length = std::min(end, kPeriod);
        std::uint32_t block = 0;
        for (std::size_t place = 0; place < length; ++place) {
            const auto byte = static_cast<unsigned char>(text[end - 1 - place]);
            block += kWorths[byte] * kPlaceValues[place];
        }
        sum += block;
        end -= length;
    }
    sum += static_cast<std::uint64_t>(prefix % 97u) * kPlaceValues[text.size() % kPeriod];
    return static_cast<std::uint32_t>(sum % 97u);
}

}  // namespace checks::internal
