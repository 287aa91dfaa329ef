// SPDX-License-Identifier: MIT
// The rule that turns a lenient identifier rule into a check's verdict.
//
// The lenient rules (LenientAfm, LenientAmka, LenientIban in rules.h) work over the
// positions of the text as entered, and a character that is not a digit is
// worth 0 in them. On their own they report texts that are not numbers at
// all as well formed: a letter passes where a 0 belongs ("A00000000" as an
// AFM), and blanks around the text shift the positions so that an invalid
// number can pass by chance ("595748906 "). A check therefore says true only
// when
//   (a) the lenient rule accepts the text as entered, and
//   (b) the text without its surrounding blanks is ASCII digits alone, and
//   (c) the lenient rule accepts that stripped text as well.
// (a) comes first so that the AMKA's conversion errors arise exactly as the
// lenient rule raises them, and (a) keeps every blank rule that makes a valid
// number false ("123456783 " is still not an AFM). "A00000000" passes
// LenientAfm and fails (b); " 123456783" passes all three.
#pragma once

#include "checks/internal/digits.h"
#include "checks/primitives.h"

namespace checks::internal {

// Applies the rule above with `lenient`, a callable CheckText -> Verdict.
// Whatever `lenient` throws on the text as entered leaves unchanged; on a
// stripped text of digits that passed (a) the three lenient rules never throw.
template <typename LenientRule>
[[nodiscard]] Verdict DigitsVerdict(CheckText text, LenientRule lenient) {
    if (!lenient(text)) {
        return false;
    }
    const CheckText stripped = StripBlanks(text);
    // Without blanks to strip, (c) is (a) again.
    return IsDigitString(stripped) && (stripped.size() == text.size() || lenient(stripped));
}

}  // namespace checks::internal
