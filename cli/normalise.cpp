// SPDX-License-Identifier: MIT
#include "cli/normalise.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "checks/reasons.h"

namespace cli {

namespace {

checks::Identifier IdentifierOf(Kind kind) {
    switch (kind) {
        case Kind::kAfm:
            return checks::Identifier::kAfm;
        case Kind::kAmka:
            return checks::Identifier::kAmka;
        case Kind::kIban:
            break;
    }
    return checks::Identifier::kIban;
}

}  // namespace

void Normalise(std::string_view cell, Kind kind, Normalised& normalised) {
    const checks::Identifier identifier = IdentifierOf(kind);
    const std::string_view stripped = checks::StripBlanks(cell);
    const auto first = static_cast<std::size_t>(stripped.data() - cell.data());
    // Written in place, as every cell of a table may be normalised: at most two zeros come.
    std::string& text = normalised.text;
    std::vector<std::uint16_t>& origin = normalised.origin;
    text.resize(stripped.size() + 2);
    origin.resize(stripped.size() + 2);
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
        const std::size_t zeros = checks::LostZeros(identifier, number);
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
    } else if (checks::NumbersIn(identifier, stripped) > 0) {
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
