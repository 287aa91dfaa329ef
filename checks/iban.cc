#include "checks/iban.h"

#include <cstdint>

#include "checks/mod97.h"
#include "checks/verdict.h"

namespace checks {

Verdict LenientIban(CheckText text) noexcept {
    const bool length_ok = StripBlanks(text).size() == 25;
    // The account part, the country code as numbers and the check digits,
    // chained piece by piece instead of joined.
    std::int32_t v = Mod97Chain(0, Piece(text, 3, 25));
    v = Mod97Chain(v, "1627");
    v = Mod97Chain(v, Piece(text, 1, 2));
    return length_ok && v % 97 == 1;
}

Verdict CheckIban(CheckText text) noexcept {
    return DigitsVerdict(text, LenientIban);
}

}  // namespace checks
