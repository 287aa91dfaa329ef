// SPDX-License-Identifier: MIT
#include "cli/normalise.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "checks/reasons.h"
#include "cli/kinds.h"

namespace cli {

namespace {

// All but one of an AMKA's digits, which a number cell may have lost as leading zeros.
constexpr std::size_t kMostZeros = 10;

}  // namespace

bool IsGroupedNumber(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma > 3) {
        return false;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool commaHere = at >= comma && (at - comma) % 4 == 0;
        if (commaHere ? text[at] != ',' : !(text[at] >= '0' && text[at] <= '9')) {
            return false;
        }
    }
    return (text.size() - comma) % 4 == 0;
}

void Normalise(std::string_view cell, Kind kind, Normalised& normalised, bool numberCell) {
    const checks::Identifier identifier = FactsOf(kind).identifier;
    const std::string_view stripped = checks::StripBlanks(cell);
    const auto first = static_cast<std::size_t>(stripped.data() - cell.data());
    // Written in place, as every cell of a table may be normalised: at most all but one of an
    // AMKA's digits come as zeros.
    std::string& text = normalised.text;
    std::vector<std::uint16_t>& origin = normalised.origin;
    text.resize(stripped.size() + kMostZeros);
    origin.resize(stripped.size() + kMostZeros);
    std::size_t size = 0;
    // Keeps `bytes`, which begin at `at` in the cell.
    const auto keep = [&](std::size_t at, std::string_view bytes) {
        std::copy(bytes.begin(), bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(size));
        const auto from = origin.begin() + static_cast<std::ptrdiff_t>(size);
        std::iota(from, from + static_cast<std::ptrdiff_t>(bytes.size()),
                  static_cast<std::uint16_t>(at));
        size += bytes.size();
    };
    const auto putZerosBack = [&](std::string_view number) {
        const std::size_t zeros = checks::LostZeros(identifier, number, numberCell);
        for (std::size_t i = 0; i < zeros; ++i) {
            keep(first, "0");
        }
        normalised.zerosRestored = zeros;
    };
    normalised.zerosRestored = 0;
    const std::size_t prefix = checks::PrefixLength(identifier, stripped);
    std::string_view number = stripped.substr(prefix);
    if (!number.empty() &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Digits alone, as most cells hold, or after a prefix: they hold a single number, and no
        // fraction or separator to take away.
        if (prefix == 0) {
            putZerosBack(number);
        }
        keep(first + prefix, number);
    } else if (numberCell && IsGroupedNumber(stripped)) {
        // The commas are the number format's, and its zeros are lost as any number's.
        std::string digits(stripped);
        std::erase(digits, ',');
        putZerosBack(digits);
        for (std::size_t at = 0; at < stripped.size(); ++at) {
            if (stripped[at] != ',') {
                keep(first + at, stripped.substr(at, 1));
            }
        }
    } else if (checks::NumbersIn(identifier, stripped) > 0 || checks::IsScientific(stripped)) {
        // Joined, several numbers would make one wrong number; and the digits that scientific
        // notation lost, nothing taken from it brings back.
        keep(first, stripped);
    } else {
        number.remove_suffix(checks::ZeroFractionLength(number));
        // A spreadsheet's number, digits alone before any fraction, may have lost its zeros;
        // digits after a prefix or among separators were typed as they stand.
        if (prefix == 0) {
            putZerosBack(number);
        }
        for (std::size_t at = 0; at < number.size(); ++at) {
            if (!checks::IsSeparatorAt(number, at)) {
                keep(first + prefix + at, number.substr(at, 1));
            }
        }
    }
    text.resize(size);
    origin.resize(size);
    normalised.changed = text != cell;
}
}  // namespace cli
