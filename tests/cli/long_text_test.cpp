// SPDX-License-Identifier: MIT
// LongText against the checks: on texts made of runs of blanks around a core, every check gives
// the same verdict, or the same error, on the stand-in as on the whole text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks.h"
#include "cli/LongText.h"

namespace {

using Check = checks::Verdict (*)(checks::CheckText);

// The verdict as "ΣΩΣΤΟ" or "ΛΑΘΟΣ", or the error's message.
std::string Outcome(Check check, std::string_view text) {
    try {
        return check(text) ? "ΣΩΣΤΟ" : "ΛΑΘΟΣ";
    } catch (const checks::EConvertError& error) {
        return std::string(error.Message());
    }
}

// A run of `length` blanks, cycling through bytes that the checks treat differently.
std::string Blanks(std::size_t length, std::string_view kinds) {
    std::string run;
    for (std::size_t i = 0; i < length; ++i) {
        run.push_back(kinds[i % kinds.size()]);
    }
    return run;
}

TEST(LongText, JudgedAsTheWholeText) {
    const Check kChecks[] = {checks::CheckAfm, checks::CheckAmka, checks::CheckIban};
    const std::vector<std::string> cores = {
        // well formed, and one digit off
        "123456783", "123456784", "000000000", "01018012342", "01018012343", "29020012349",
        "8201234567890123456789012", "8201234567890123456789013",
        // not numbers, blanks inside, a date field that fails
        "A00000000", "x1018012342", "1 018012342", "A1018012342", "0101801234 2",
        "82012345678901234567890 2",
        // one past the longest core kept, and longer
        std::string(32, '1'), std::string(33, '1'), "A1" + std::string(40, '0'),
        "0101" + std::string(40, '7'),
        // no core at all
        ""};
    // The lengths at which the stand-in's cuts and the checks' positions change.
    const std::size_t kRuns[] = {0,  1,  2,  4,  5,  6,  7,  26, 27,  28,  31,   32,
                                 33, 34, 63, 64, 65, 66, 67, 68, 100, 101, 1000, 1001};
    const std::string_view kBlankKinds[] = {" ", "\t", std::string_view("\0", 1), " \r\x1F"};
    std::mt19937 random(1253);
    for (const std::string& core : cores) {
        for (const std::size_t leading : kRuns) {
            for (const std::size_t trailing : kRuns) {
                const std::string_view kinds = kBlankKinds[(leading + trailing) % 4];
                const std::string text = Blanks(leading, kinds) + core + Blanks(trailing, kinds);
                // Appended in two pieces, cut anywhere.
                cli::LongText longText;
                const std::size_t cut = random() % (text.size() + 1);
                longText.Append(std::string_view(text).substr(0, cut));
                longText.Append(std::string_view(text).substr(cut));
                const std::string_view standIn = longText.Text();
                ASSERT_LE(standIn.size(),
                          2 * cli::LongText::kBlanksKept + cli::LongText::kLongestCore + 2);
                for (const Check check : kChecks) {
                    ASSERT_EQ(Outcome(check, standIn), Outcome(check, text))
                        << testing::PrintToString(core) << " after " << leading
                        << " blanks, before " << trailing;
                }
            }
        }
    }
}

TEST(LongText, StartsAfreshAfterClear) {
    cli::LongText longText;
    longText.Append(std::string(100, '1'));
    longText.Clear();
    longText.Append(" 123456783");
    EXPECT_EQ(longText.Text(), " 123456783");
}

}  // namespace
