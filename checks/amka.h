// SPDX-License-Identifier: MIT
// ΑΜΚΑ, Αριθμός Μητρώου Κοινωνικής Ασφάλισης (Greek social-security
// registration number): eleven digits, the first six the holder's birth date
// as DDMMYY, the whole passing the Luhn test. "01018012342" is of 1 January
// 1980, and its Luhn sum is 30.
#pragma once

#include "checks/primitives.h"

namespace checks {

// True when `text` is a well-formed AMKA: without its surrounding blanks it
// is eleven ASCII digits whose date fields make a calendar date and which
// pass the Luhn test, and the same rule also passes over the text as
// entered, whose date fields are converted with StrictInteger and where a
// blank is a digit worth 0 that counts as a position. Blanks after the
// digits never matter; blanks before them shift the date fields and the
// Luhn positions, and so make the text not well formed unless that reading
// passes too. Throws EConvertError when a date field of the text as entered,
// Piece(text, 1, 2), Piece(text, 3, 2) or Piece(text, 5, 2) in that order,
// is not a number (the empty text and any text of up to four characters
// among them).
[[nodiscard]] Verdict CheckAmka(CheckText text);

}  // namespace checks
