#include "checks/iban.h"

#include <cstdint>

#include "checks/mod97.h"
#include "checks/verdict.h"

namespace checks {

Verdict LenientIban(CheckText text) noexcept {
    const bool length_ok = StripBlanks(text).size() == 25;
    // The account part, the country code as numbers and the check digits,
    // appended piece by piece instead of joined.
    std::uint32_t remainder = Mod97(0, Piece(text, 3, 25));
    remainder = Mod97(remainder, "1627");
    remainder = Mod97(remainder, Piece(text, 1, 2));
    return length_ok && remainder == 1;
}

Verdict CheckIban(CheckText text) noexcept {
    return DigitsVerdict(text, LenientIban);
}

}  // namespace checks
