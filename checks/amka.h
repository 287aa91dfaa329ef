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
// characters, the fields make a calendar date (each taken as its low 16
// bits; a year word below 15 stands for 2000 plus it, any other for 1900
// plus it, wrapping in 16 bits), and LuhnSum(text) is 0 modulo 10. Non-digits are worth 0 in the
// Luhn sum and blanks count as positions.
[[nodiscard]] Verdict LenientAmka(CheckText text);

// True when `text` is a well-formed AMKA: LenientAmka accepts both the text
// as entered and the text without its surrounding blanks, which must be
// eleven ASCII digits (see DigitsVerdict). Blanks after the digits never
// matter; blanks before them shift the date fields and the Luhn positions,
// and so make the text not well formed unless that reading passes too.
// Throws EConvertError, exactly as LenientAmka, when a date field of the text
// as entered is not a number (the empty text and any text of up to four
// characters among them).
[[nodiscard]] Verdict CheckAmka(CheckText text);

}  // namespace checks
