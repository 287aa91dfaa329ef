// SPDX-License-Identifier: MIT
// ΑΦΜ, Αριθμός Φορολογικού Μητρώου (Greek tax registration number): nine
// digits, the last a check digit over the first eight weighted 256, 128, ...,
// 2, their sum taken modulo 11 and then modulo 10. In "123456783" the weighted
// sum is 1004, which leaves 3.
#pragma once

#include "checks/primitives.h"

namespace checks {

// True when `text` is a well-formed AFM: without its surrounding blanks it is
// nine ASCII digits that pass the rule, and the rule also passes over the
// text as entered, where a blank is a digit worth 0 and counts as a position.
// Blanks before the digits never matter; blanks after them are read as the
// check character and so make the text not well formed unless that reading
// passes too, as it does for "000000000 ". Never fails.
[[nodiscard]] Verdict CheckAfm(CheckText text) noexcept;

}  // namespace checks
