// SPDX-License-Identifier: MIT
// A workbook's number cell as its format shows it: each case as Excel shows the stored value.
#include "cli/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, ShowsANumberAsItsFormatDoes) {
    const struct {
        const char* value;
        const char* code;  // null for General
        const char* shown;
    } cases[] = {
        // General: no ".0", no exponent up to 15 digits, the shortest text of 15 digits past it.
        {"94019245", nullptr, "94019245"},
        {"94019245.0", nullptr, "94019245"},
        {"123456789012345", nullptr, "123456789012345"},
        {"1.6011012500000001E+24", nullptr, "1.60110125E+24"},
        {"0.1", nullptr, "0.1"},
        {"-3", nullptr, "-3"},
        // Zeros, as AFMs and AMKAs are formatted to keep theirs.
        {"94019245", "000000000", "094019245"},
        {"1018012342", "00000000000", "01018012342"},
        {"94019245", "\"ΑΦΜ \"000000000", "094019245"},
        {"12.5", "0", "13"},
        {"1234.5", "#,##0.00", "1,234.50"},
        {"0.25", "0%", "25%"},
        {"-2.5", "0.0", "-2.5"},
        // Text, and what is no number at all.
        {"94019245", "@", "94019245"},
        {"#N/A", "0", "#N/A"},
        // Dates and times, as a Greek Excel shows them; 60 is Excel's 29 February 1900.
        {"45352", "d/m/yyyy", "1/3/2024"},
        {"45352.75", "[$-408]dd/mm/yyyy hh:mm", "1/3/2024 18:00"},
        {"0.5", "h:mm", "12:00"},
        {"60", "yyyy-mm-dd", "29/2/1900"},
        {"59", "yyyy-mm-dd", "28/2/1900"},
        {"61", "yyyy-mm-dd", "1/3/1900"},
    };
    for (const auto& [value, code, shown] : cases) {
        SCOPED_TRACE(std::string(value) + " " + (code == nullptr ? "General" : code));
        EXPECT_EQ(
            cli::NumberText(
                value, code == nullptr ? cli::NumberFormat{} : cli::NumberFormatOf(code), false),
            shown);
    }
    // From 1904, as a Mac's workbook may count.
    EXPECT_EQ(cli::NumberText("0", cli::NumberFormatOf("d/m/yyyy"), true), "1/1/1904");
    // Excel's built-in formats by number: 1 is "0", 14 a date, 49 text.
    EXPECT_EQ(cli::NumberText("12.5", cli::BuiltInNumberFormat(1), false), "13");
    EXPECT_EQ(cli::NumberText("45352", cli::BuiltInNumberFormat(14), false), "1/3/2024");
    EXPECT_EQ(cli::NumberText("94019245", cli::BuiltInNumberFormat(49), false), "94019245");
}

}  // namespace
