// ΑΜΚΑ, Αριθμός Μητρώου Κοινωνικής Ασφάλισης (Greek social-security
// registration number): eleven digits, the first six the holder's birth date
// as DDMMYY, the whole passing the Luhn test.
#pragma once

#include "checks/primitives.h"

namespace checks {

// The AMKA rule over the text as entered. It first converts the day, month
// and year fields Piece(text, 1, 2), Piece(text, 3, 2) and Piece(text, 5, 2)
// with StrictInteger, in that order and whatever the length, and throws the
// first one's EConvertError. Then it is true when the stripped text has 11
// characters, the fields (low 16 bits each; years 00 to 14 are 2000 to 2014,
// the rest 1900 plus the field, in 16-bit arithmetic) make a calendar date,
// and LuhnSum(text) is 0 modulo 10. Non-digits are worth 0 in the Luhn sum
// and blanks count as positions.
[[nodiscard]] Verdict LenientAmka(CheckText text);

// True when `text` is a well-formed AMKA: LenientAmka under DigitsVerdict,
// so the stripped text is eleven ASCII digits with a real date and a right
// Luhn check digit, and blanks after it are allowed but not before it.
// Throws EConvertError, exactly as LenientAmka, when a date field is not a
// number (the empty text and any text of up to four characters among them).
[[nodiscard]] Verdict CheckAmka(CheckText text);

}  // namespace checks
