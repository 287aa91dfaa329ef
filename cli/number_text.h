// SPDX-License-Identifier: MIT
// A workbook's number cell as the user sees it, by its number format: Excel's General (no ".0"
// added, and no exponent up to 15 digits), a format of zeros with its zeros ("000000000" shows
// 94019245 as 094019245), a fixed number of decimals, a date or a time as a Greek Excel shows it
// (d/m/yyyy, h:mm), and text ("@") as General.
//
//   NumberText("94019245", NumberFormatOf("000000000"), false)   // "094019245"
//   NumberText("1.6011012500000001E+24", {}, false)               // "1.60110125E+24"
#pragma once

#include <string>
#include <string_view>

namespace cli {

struct NumberFormat {
    enum class Shape { kGeneral, kFixed, kDate, kTime, kDateTime };
    Shape shape = Shape::kGeneral;
    // Of kFixed: the least digits before the point, padded with zeros, and those after it.
    int digits = 1;
    int decimals = 0;
    bool grouped = false;  // thousands separated by ','
    bool percent = false;
};

// The format of the code `code`, as a workbook's styles give it; General for one that is none
// of the above.
[[nodiscard]] NumberFormat NumberFormatOf(std::string_view code);

// The format of Excel's built-in format number `id`.
[[nodiscard]] NumberFormat BuiltInNumberFormat(unsigned id);

// The text of the number `value`, as the cell stores it, in `format`; `value` itself when it is
// not a number. `date1904`: the workbook counts its dates from 1904.
[[nodiscard]] std::string NumberText(std::string_view value, const NumberFormat& format,
                                     bool date1904);

}  // namespace cli
