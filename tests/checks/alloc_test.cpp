// SPDX-License-Identifier: MIT
// No check allocates on the heap: this program replaces the global
// operator new with one that counts its calls, and watches the count around
// every check and every reason of many texts. Only the error path, which
// builds its message, may allocate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/internal/rules.h"
#include "checks/reasons.h"
#include "counting_new.h"
#include "sample_texts.h"
#include "test_text.h"

namespace {

// Where the results go, so that no call can be left out.
volatile bool sink = false;

using checks::EConvertError;
using checks_test::Shown;

TEST(Allocation, TheCounterSeesTheErrorPathsMessage) {
    const long before = checks_test::NewCalls();
    EXPECT_THROW((void)checks::StrictInteger("1x"), EConvertError);
    EXPECT_GT(checks_test::NewCalls(), before);
}

TEST(Allocation, NoCheckAllocates) {
    const std::vector<std::string> samples = checks_test::SampleTexts();
    for (const std::string& sample : samples) {
        const long before = checks_test::NewCalls();
        for (int round = 0; round < 100; ++round) {
            const int size = static_cast<int>(sample.size());
            sink = checks::CheckAfm(sample);
            sink = checks::CheckIban(sample);
            sink = checks::internal::LenientAfm(sample);
            sink = checks::internal::LenientIban(sample);
            sink = checks::StripBlanks(sample).empty();
            sink = checks::Piece(sample, size, 2).empty();
            sink = checks::DigitValue(sample, size) == 1;
            sink = checks::WhyNotAfm(sample).fault == checks::Fault::kNone;
            sink = checks::WhyNotIban(sample).fault == checks::Fault::kNone;
        }
        EXPECT_EQ(checks_test::NewCalls(), before) << Shown(sample);
    }
}

TEST(Allocation, NoAmkaVerdictOrIntegerAllocates) {
    const std::vector<std::string> samples = checks_test::SampleTexts();
    int verdicts = 0;
    int integers = 0;
    for (const std::string& sample : samples) {
        try {
            const long before = checks_test::NewCalls();
            const bool verdict = checks::CheckAmka(sample) && checks::internal::LenientAmka(sample);
            const bool none = checks::WhyNotAmka(sample).fault == checks::Fault::kNone;
            const long after = checks_test::NewCalls();
            EXPECT_EQ(after, before) << Shown(sample) << " gave " << verdict << none;
            ++verdicts;
        } catch (const EConvertError&) {
        }
        try {
            const long before = checks_test::NewCalls();
            const std::int32_t value = checks::StrictInteger(sample);
            const long after = checks_test::NewCalls();
            EXPECT_EQ(after, before) << Shown(sample) << " gave " << value;
            ++integers;
        } catch (const EConvertError&) {
        }
    }
    // Enough of the samples must reach a verdict for the test to mean much.
    EXPECT_GT(verdicts, 20);
    EXPECT_GT(integers, 10);
}

}  // namespace
