// SPDX-License-Identifier: MIT
// --normalise over a cell kept whole: what is judged, where each of its bytes stands in the cell,
// and the reasons of the normalised text shown where the user sees them.
#include "cli/normalise.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/reasons.h"
#include "cli/Options.h"
#include "tests/checks/sample_texts.h"
#include "tests/checks/test_text.h"

namespace {

using checks_test::Shown;
using cli::Kind;

// Positions from runs, each from its first to its last, inclusive.
std::vector<std::uint16_t> Runs(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<std::uint16_t> positions;
    for (const auto& [first, last] : runs) {
        for (int at = first; at <= last; ++at) {
            positions.push_back(static_cast<std::uint16_t>(at));
        }
    }
    return positions;
}

struct Case {
    std::string_view cell;
    Kind kind;
    std::string_view text;
    std::vector<std::uint16_t> origin;
    std::size_t zerosRestored = 0;
    bool numberCell = false;  // a workbook's number cell
};

TEST(Normalise, TakesAwayWhatIsWrittenAroundANumber) {
    const Case cases[] = {
        // As the streaming rules had it: separators anywhere, a prefix in Latin letters.
        {"094019245", Kind::kAfm, "094019245", Runs({{0, 8}})},
        {"EL 094-019-245", Kind::kAfm, "094019245", Runs({{3, 5}, {7, 9}, {11, 13}})},
        {"el094019245", Kind::kAfm, "094019245", Runs({{2, 10}})},
        {"094\xA0"
         "019\xA0"
         "245",
         Kind::kAfm, "094019245", Runs({{0, 2}, {4, 6}, {8, 10}})},
        {"GR16 0110 1250 0000 0001 2300 695", Kind::kIban, "1601101250000000012300695",
         Runs({{2, 3}, {5, 8}, {10, 13}, {15, 18}, {20, 23}, {25, 28}, {30, 32}})},
        {"0101-801-2342", Kind::kAmka, "01018012342", Runs({{0, 3}, {5, 7}, {9, 12}})},
        {"DE 123 456 789", Kind::kAfm, "DE123456789", Runs({{0, 1}, {3, 5}, {7, 9}, {11, 13}})},
        {"094\t019245", Kind::kAfm, "094\t019245", Runs({{0, 9}})},
        // The blanks around the cell, a tab among them.
        {"  094019245\t", Kind::kAfm, "094019245", Runs({{2, 10}})},
        {"   ", Kind::kAfm, "", {}},
        {"", Kind::kAfm, "", {}},
        // The prefix in Greek letters or a mix, either case; an IBAN's for an IBAN alone.
        {"\xC5\xCB"
         "094019245",
         Kind::kAfm, "094019245", Runs({{2, 10}})},
        {"e\xEB 094019245", Kind::kAfm, "094019245", Runs({{3, 11}})},
        {"\xE3\xF1"
         "1601101250000000012300695",
         Kind::kIban, "1601101250000000012300695", Runs({{2, 26}})},
        {"\xC3\xD1"
         "094019245",
         Kind::kAfm,
         "\xC3\xD1"
         "094019245",
         Runs({{0, 10}})},
        {"EL01018012342", Kind::kAmka, "EL01018012342", Runs({{0, 12}})},
        // No prefix without a digit after it.
        {"ELLAS", Kind::kAfm, "ELLAS", Runs({{0, 4}})},
        {"EL", Kind::kAfm, "EL", Runs({{0, 1}})},
        // Dots between digits, and no other.
        {"094.019.245", Kind::kAfm, "094019245", Runs({{0, 2}, {4, 6}, {8, 10}})},
        {"1..2.", Kind::kAfm, "1..2.", Runs({{0, 4}})},
        // A fraction of zeros, at the end of digits alone.
        {"094019245.00", Kind::kAfm, "094019245", Runs({{0, 8}})},
        {"1601101250000000012300695,0", Kind::kIban, "1601101250000000012300695", Runs({{0, 24}})},
        {"0940192.50", Kind::kAfm, "094019250", Runs({{0, 6}, {8, 9}})},
        // Lost zeros, put back where a spreadsheet's number had digits alone, at the place of
        // its first digit.
        {"94019245", Kind::kAfm, "094019245", Runs({{0, 0}, {0, 7}}), 1},
        {" 94019245,0 ", Kind::kAfm, "094019245", Runs({{1, 1}, {1, 8}}), 1},
        {"9401924", Kind::kAfm, "009401924", Runs({{0, 0}, {0, 0}, {0, 6}}), 2},
        {"1018012342", Kind::kAmka, "01018012342", Runs({{0, 0}, {0, 9}}), 1},
        {"018012342", Kind::kAmka, "00018012342", Runs({{0, 0}, {0, 0}, {0, 8}}), 2},
        // Not after separators, a prefix or a fraction that is not zeros; not for a number
        // shorter still, nor for an IBAN.
        {"6959-2015", Kind::kAfm, "69592015", Runs({{0, 3}, {5, 8}})},
        {"EL94019245", Kind::kAfm, "94019245", Runs({{2, 9}})},
        {"9401924.5", Kind::kAfm, "94019245", Runs({{0, 6}, {8, 8}})},
        {"401924", Kind::kAfm, "401924", Runs({{0, 5}})},
        {"18012342", Kind::kAmka, "18012342", Runs({{0, 7}})},
        {"701101250000000012300695", Kind::kIban, "701101250000000012300695", Runs({{0, 23}})},
        // A workbook's number cell keeps none of its zeros: all of them come back, but never
        // past the kind's length, nor for an IBAN.
        {"401924", Kind::kAfm, "000401924", Runs({{0, 0}, {0, 0}, {0, 0}, {0, 5}}), 3, true},
        {"1", Kind::kAmka, "00000000001",
         Runs({{0, 0},
               {0, 0},
               {0, 0},
               {0, 0},
               {0, 0},
               {0, 0},
               {0, 0},
               {0, 0},
               {0, 0},
               {0, 0},
               {0, 0}}),
         10, true},
        {"4019245.0", Kind::kAfm, "004019245", Runs({{0, 0}, {0, 0}, {0, 6}}), 2, true},
        {"1234567890", Kind::kAfm, "1234567890", Runs({{0, 9}}), 0, true},
        // Its thousands shown apart by its format: the commas go, and the zeros come back.
        {"94,019,245", Kind::kAfm, "094019245", Runs({{0, 0}, {0, 1}, {3, 5}, {7, 9}}), 1, true},
        {"1,000", Kind::kAfm, "000001000",
         Runs({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {2, 4}}), 5, true},
        {"94,019,245", Kind::kAfm, "94,019,245", Runs({{0, 9}})},
        {"9,40,19", Kind::kAfm, "9,40,19", Runs({{0, 6}}), 0, true},
        {"701101250000000012300695", Kind::kIban, "701101250000000012300695", Runs({{0, 23}}), 0,
         true},
        // Scientific notation stays: its digits are lost, and its dot is no separator.
        {"8.00260123E+24", Kind::kIban, "8.00260123E+24", Runs({{0, 13}})},
        {" 1E+20", Kind::kAfm, "1E+20", Runs({{1, 5}})},
        // Several numbers stay as they are, never joined nor padded.
        {"094019245 123456783", Kind::kAfm, "094019245 123456783", Runs({{0, 18}})},
        {" 94019245, 12345678 ", Kind::kAfm, "94019245,12345678", Runs({{1, 9}, {11, 18}})},
        {" 094019245, 123456783 ", Kind::kAfm, "094019245, 123456783", Runs({{1, 20}})},
        {"01018012342/01018012342", Kind::kAmka, "01018012342/01018012342", Runs({{0, 22}})},
    };
    for (const Case& c : cases) {
        const cli::Normalised normalised = cli::Normalise(c.cell, c.kind, c.numberCell);
        EXPECT_EQ(normalised.text, c.text) << Shown(c.cell);
        EXPECT_EQ(normalised.origin, c.origin) << Shown(c.cell);
        EXPECT_EQ(normalised.changed, c.text != c.cell) << Shown(c.cell);
        EXPECT_EQ(normalised.zerosRestored, c.zerosRestored) << Shown(c.cell);
    }
}

// The cell's own bytes, each from where the origin says, in the cell's order; the zeros put
// back before them.
TEST(Normalise, EveryByteComesFromItsOrigin) {
    std::vector<std::string> cells = checks_test::SampleTexts();
    cells.insert(cells.end(), {"EL 094-019-245", "\xC5\xCB 094.019.245", " 94019245,00 ",
                               "GR16 0110 1250 0000 0001 2300 695", "9401924"});
    for (const std::string& sample : cells) {
        if (sample.size() > 1024) {
            continue;
        }
        for (const Kind kind : {Kind::kAfm, Kind::kAmka, Kind::kIban}) {
            const cli::Normalised normalised = cli::Normalise(sample, kind);
            ASSERT_EQ(normalised.origin.size(), normalised.text.size()) << Shown(sample);
            // The zeros put back share the origin of the first digit after them.
            std::size_t at = 0;
            while (normalised.zerosRestored > 0 &&
                   normalised.origin[at + 1] == normalised.origin[0]) {
                EXPECT_EQ(normalised.text[at], '0') << Shown(sample);
                ++at;
            }
            EXPECT_EQ(at, normalised.zerosRestored) << Shown(sample);
            const std::size_t zeros = at;
            for (; at < normalised.text.size(); ++at) {
                ASSERT_LT(normalised.origin[at], sample.size()) << Shown(sample);
                EXPECT_EQ(normalised.text[at], sample[normalised.origin[at]]) << Shown(sample);
                if (at > zeros) {
                    EXPECT_LT(normalised.origin[at - 1], normalised.origin[at]) << Shown(sample);
                }
            }
        }
    }
}

// The reason of the normalised text, at the place in the cell of the character it names.
TEST(Normalise, AReasonsPositionIsInTheCell) {
    const struct {
        std::string_view cell;
        Kind kind;
        std::size_t position;  // from 0, in the cell
    } cases[] = {
        {"EL 094-0A9-245", Kind::kAfm, 8},
        {"  \xC5\xCB 094.019.24X", Kind::kAfm, 15},
        {"GR16 0110 1250 0000 0001 2300 69O", Kind::kIban, 32},
        {"0101-8O1-2342", Kind::kAmka, 6},
    };
    for (const auto& c : cases) {
        const cli::Normalised normalised = cli::Normalise(c.cell, c.kind);
        const checks::Reason reason = c.kind == Kind::kAfm    ? checks::WhyNotAfm(normalised.text)
                                      : c.kind == Kind::kAmka ? checks::WhyNotAmka(normalised.text)
                                                              : checks::WhyNotIban(normalised.text);
        ASSERT_EQ(reason.fault, checks::Fault::kNotDigit) << Shown(c.cell);
        EXPECT_EQ(normalised.origin[reason.position - 1], c.position) << Shown(c.cell);
    }
}

}  // namespace
