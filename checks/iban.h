// SPDX-License-Identifier: MIT
// IBAN, International Bank Account Number, of a Greek account typed without
// its country code "GR": two check digits and the 23-digit account number,
// tested by the ISO 13616 rule (ISO 7064 MOD 97-10) with G and R fixed as 16
// and 27, and whose check digits lie in 02 to 98, as the rule computes them.
// For "8201234567890123456789012" the number 01234567890123456789012 1627 82
// leaves 1 modulo 97; "0015898704802607033127037" leaves 1 too, but its
// check digits 00 are never issued.
#pragma once

#include "checks/primitives.h"

namespace checks {

// True when `text` is a well-formed Greek IBAN without "GR": without its
// surrounding blanks it is 25 ASCII digits that pass the rule, with check
// digits 02 to 98, and the rule also passes over the text as entered, where
// a blank is a digit worth 0 and counts as a position. A blank before or after the digits shifts
// them, and so makes the text not well formed unless that reading passes too. Never fails.
[[nodiscard]] Verdict CheckIban(CheckText text) noexcept;

}  // namespace checks
