// SPDX-License-Identifier: MIT
// --normalise: a table's cell without what people and spreadsheets write around a number, the
// text that is then judged. A pure function over a cell that is kept whole, in the code page;
// it undoes exactly the damages that the reasons name (checks/reasons.h), by their own rules.
//
// The steps, in order:
//  1. The blanks around the cell go (bytes 0x00 to 0x20, as checks::StripBlanks).
//  2. A cell of several numbers (checks::NumbersIn) stays as it is now: joined, its numbers
//     would make one wrong number, while its reason says what it holds. So does a number in
//     scientific notation (checks::IsScientific), whose digits are lost.
//  3. The prefix goes, with the separators after it (checks::PrefixLength): an AFM's "EL", an
//     IBAN's "GR", in Latin or Greek letters or a mix, either case, followed by a digit.
//  4. A fraction of zeros at the end of digits alone goes (checks::ZeroFractionLength).
//  5. The separators go wherever they are: the space, the no-break space and the hyphen, and a
//     dot between two digits (checks::IsSeparatorAt).
//  6. Only when the cell, after step 1, was digits alone or digits with the fraction of step 4
//     (a spreadsheet's number), an AFM of 7 or 8 digits or an AMKA of 9 or 10 gets its lost
//     leading zeros back (checks::LostZeros); a workbook's number cell, which keeps none of
//     them, gets all of them back, also when its format showed its thousands apart
//     (IsGroupedNumber), whose commas go. Never after separators were taken away, which show
//     a number typed by hand, and never for an IBAN.
//
// For an AFM:
//   " 094019245 "      -> "094019245"    changed
//   "EL 094-019-245"   -> "094019245"    changed
//   "ΕΛ094019245"      -> "094019245"    changed (Greek capitals, bytes C5 CB)
//   "Eλ094019245"      -> "094019245"    changed (Latin E, Greek small lambda)
//   "094.019.245"      -> "094019245"    changed
//   "94019245"         -> "094019245"    changed, zerosRestored 1
//   "94019245,0"       -> "094019245"    changed, zerosRestored 1
//   "4019245"          -> "004019245"    changed, zerosRestored 2
//   "6959-2015"        -> "69592015"     changed, not padded
//   "19245", a number cell -> "000019245" changed, zerosRestored 4
//   "EL94019245"       -> "94019245"     changed, not padded
//   "094019245 123456783" stays, "ELLAS" stays, "DE123456789" stays.
// For an IBAN: "GR16 0110 1250 0000 0001 2300 695" -> "1601101250000000012300695"; an IBAN of
// 24 digits stays.
//
// Beyond the streaming rules that came before it (every separator byte and an "EL" or "GR"
// taken away), it takes away the blanks around the cell and a dot between digits, the prefix
// in Greek letters, and a fraction of zeros; it puts back lost zeros; it leaves a prefix that
// no digit follows, and a cell of several numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"

namespace cli {

struct Normalised {
    std::string text;  // what is judged
    // For each byte of `text`, its position (from 0) in the cell, to show a reason's position
    // as the user sees the cell; a zero put back has the position of the cell's first digit.
    std::vector<std::uint16_t> origin;
    bool changed = false;           // `text` is not the cell
    std::size_t zerosRestored = 0;  // how many leading zeros were put back (step 6)
};

// Whether `text` is an integer shown with its thousands apart, as a number format such as
// "#,##0" shows a workbook's number: "94,019,245" and "1,000" are, "94019245", "9,40,19" and
// "1,0000" are not.
[[nodiscard]] bool IsGroupedNumber(std::string_view text);

// `cell`: at most CellText::kKept (1024) bytes, in the code page. Into `normalised`, whose
// buffers are used again, as a table's every cell may be normalised. `numberCell`: the cell is
// a workbook's number cell.
void Normalise(std::string_view cell, Kind kind, Normalised& normalised, bool numberCell = false);

[[nodiscard]] inline Normalised Normalise(std::string_view cell, Kind kind,
                                          bool numberCell = false) {
    Normalised normalised;
    Normalise(cell, kind, normalised, numberCell);
    return normalised;
}

}  // namespace cli
