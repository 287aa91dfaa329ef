// SPDX-License-Identifier: MIT
#include "cli/normalise.h"

#include <cstddef>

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

Normalised Normalise(std::string_view cell, Kind kind) {
    const checks::Identifier identifier = IdentifierOf(kind);
    const std::string_view stripped = checks::StripBlanks(cell);
    const auto first = static_cast<std::size_t>(stripped.data() - cell.data());
    Normalised normalised;
    const auto keep = [&](std::size_t at) {
        normalised.text += cell[at];
        normalised.origin.push_back(static_cast<std::uint16_t>(at));
    };
    if (checks::NumbersIn(identifier, stripped) > 0) {
        for (std::size_t at = 0; at < stripped.size(); ++at) {
            keep(first + at);
        }
    } else {
        const std::size_t prefix = checks::PrefixLength(identifier, stripped);
        std::string_view number = stripped.substr(prefix);
        const std::size_t fraction = checks::ZeroFractionLength(number);
        number.remove_suffix(fraction);
        // A spreadsheet's number, digits alone before any fraction, may have lost its zeros;
        // digits after a prefix or among separators were typed as they stand.
        const std::size_t zeros = prefix == 0 ? checks::LostZeros(identifier, number) : 0;
        normalised.text.assign(zeros, '0');
        normalised.origin.assign(zeros, static_cast<std::uint16_t>(first));
        normalised.zerosRestored = zeros > 0;
        for (std::size_t at = 0; at < number.size(); ++at) {
            if (!checks::IsSeparatorAt(number, at)) {
                keep(first + prefix + at);
            }
        }
    }
    normalised.changed = normalised.text != cell;
    return normalised;
}

}  // namespace cli
