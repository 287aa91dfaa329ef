// SPDX-License-Identifier: MIT
// One judgement of a text as a kind, the same for a line and a cell: the window's verdict, the
// error box's text for an AMKA whose date field is not a number, and why when asked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "checks/reasons.h"
#include "cli/judgement.h"
#include "cli/kinds.h"
#include "tests/checks/made_reasons.h"

namespace checks {

void PrintTo(const Reason& reason, std::ostream* out) {
    *out << "{fault " << static_cast<int>(reason.fault) << ", position " << reason.position
         << ", character " << static_cast<int>(static_cast<unsigned char>(reason.character))
         << ", length " << reason.length << ", expected " << reason.expected << "}";
}

}  // namespace checks

namespace cli {

void PrintTo(Outcome outcome, std::ostream* out) {
    constexpr std::string_view kNames[] = {"kCorrect", "kWrong", "kFailed"};
    *out << kNames[static_cast<int>(outcome)];
}

}  // namespace cli

namespace {

using checks::Fault;
using cli::Outcome;
using enum cli::Kind;
using enum cli::Outcome;

struct Case {
    cli::Kind kind;
    std::string_view text;  // Windows-1253, as the checks read it
    Outcome outcome;
    checks::Reason reason = {};     // when asked why
    std::string_view message = "";  // for kFailed, UTF-8
};

const Case kCases[] = {
    {kAfm, "094019245", kCorrect},
    {kAfm, " 094019245", kCorrect},
    {kAfm, "094019246", kWrong, {.fault = Fault::kCheckDigit}},
    {kAfm, "EL094019245", kWrong, checks_test::Showing(Fault::kVatPrefix, "EL")},
    {kAfm, "94019245", kWrong, checks_test::ZerosLost(8, "094019245", true)},
    {kAfm, "09401924A", kWrong, {.fault = Fault::kNotDigit, .position = 9, .character = 'A'}},
    {kAmka, "01018012342", kCorrect},
    {kAmka, "01018012343", kWrong, {.fault = Fault::kLuhn}},
    {kAmka, "32018012342", kWrong, {.fault = Fault::kDate}},
    {kAmka, "0101801234", kWrong, checks_test::ZerosLost(10, "00101801234", false)},
    {kAmka, "12345", kWrong, {.fault = Fault::kLength, .length = 5, .expected = 11}},
    // date fields that are no number, and the error box's text for them in UTF-8
    {kAmka,
     "A1018012342",
     kFailed,
     {.fault = Fault::kNotDigit, .position = 1, .character = 'A'},
     "'A1' is not a valid integer value."},
    {kAmka,
     "\xC1"
     "1018012342",
     kFailed,
     {.fault = Fault::kNotDigit, .position = 1, .character = '\xC1'},
     "'Α1' is not a valid integer value."},
    {kAmka,
     "1.60110125E+24",
     kFailed,
     {.fault = Fault::kScientific},
     "'1.' is not a valid integer value."},
    {kIban, "1601101250000000012300695", kCorrect},
    {kIban, "9701101250000000000000025", kCorrect},
    {kIban, "0001101250000000000000025", kWrong, {.fault = Fault::kUnissuedCheckDigits}},
    {kIban, "1601101250000000012300696", kWrong, {.fault = Fault::kMod97}},
    {kIban, "GR1601101250000000012300695", kWrong, checks_test::Showing(Fault::kCountryCode, "GR")},
};

// Into one judgement, as a caller keeps it: what an earlier text left in it never shows.
TEST(Judge, GivesTheVerdictTheErrorAndTheReasonWhenAsked) {
    cli::Judgement judgement;
    for (const bool why : {true, false}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::PrintToString(c.text) + (why ? " why" : ""));
            cli::Judge(cli::FactsOf(c.kind), c.text, why, judgement);
            ASSERT_EQ(judgement.outcome, c.outcome);
            if (c.outcome != kCorrect) {
                EXPECT_EQ(judgement.reason, why ? c.reason : checks::Reason{});
            }
            if (c.outcome == kFailed) {
                EXPECT_EQ(judgement.message, c.message);
            }
        }
    }
}

// On the texts above with each character changed and cut at each length: well formed exactly
// when the kind's check says so, failed exactly when it throws, and a reason whenever not well
// formed.
TEST(Judge, AgreesWithTheKindsCheck) {
    constexpr std::string_view kBytes = "059A\xC1 .-";
    cli::Judgement judgement;
    for (const Case& c : kCases) {
        const cli::KindFacts& kind = cli::FactsOf(c.kind);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            texts.emplace_back(c.text.substr(0, i));
            for (const char byte : kBytes) {
                std::string changed(c.text);
                changed[i] = byte;
                texts.push_back(changed);
            }
        }
        for (const std::string& text : texts) {
            SCOPED_TRACE(testing::PrintToString(text));
            Outcome expected = kWrong;
            try {
                expected = kind.check(text) ? kCorrect : kWrong;
            } catch (const checks::EConvertError&) {
                expected = kFailed;
            }
            cli::Judge(kind, text, true, judgement);
            ASSERT_EQ(judgement.outcome, expected);
            if (expected != kCorrect) {
                EXPECT_NE(judgement.reason.fault, Fault::kNone);
            }
        }
    }
}

}  // namespace
