// IBAN, International Bank Account Number, of a Greek account typed without
// its country code "GR": two check digits and the 23-digit account number,
// tested by the ISO 13616 rule (ISO 7064 MOD 97-10) with G and R fixed as 16
// and 27.
#pragma once

#include "checks/primitives.h"

namespace checks {

// The IBAN rule over the text as entered: the stripped text has 25
// characters, and the number made of Piece(text, 3, 25), then "1627", then
// Piece(text, 1, 2) leaves 1 modulo 97. Non-digits are worth 0 and blanks count as
// positions. Never fails.
[[nodiscard]] Verdict LenientIban(CheckText text) noexcept;

// True when `text` is a well-formed Greek IBAN without "GR": LenientIban
// accepts both the text as entered and the text without its surrounding
// blanks, which must be 25 ASCII digits (see DigitsVerdict). A blank before
// or after the digits shifts them, and so makes the text not well formed
// unless that reading passes too. Never fails.
[[nodiscard]] Verdict CheckIban(CheckText text) noexcept;

}  // namespace checks
