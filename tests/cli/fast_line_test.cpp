// The batch command's own recognition of well-formed AFM and IBAN lines held to the checks: it may
// take a line only when the check passes the text before its "\n", and must take every line of
// digits that the check passes, whatever bytes follow the line.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "checks/checks.h"
#include "cli/AfmLine.h"
#include "cli/IbanLine.h"

namespace {

// The line's bytes, then `after` in every byte that is read after them.
template <class Line>
void ExpectAsTheCheck(std::string_view line, char after,
                      checks::Verdict (*check)(checks::CheckText)) {
    std::array<char, Line::kRead + 16> bytes;
    bytes.fill(after);
    line.copy(bytes.data(), bytes.size());
    const std::size_t text = Line::kSize - 1;
    const bool wellFormed = bytes[text] == '\n' && check({bytes.data(), text});
    EXPECT_EQ(Line::WellFormed(bytes.data()), wellFormed)
        << testing::PrintToString(std::string(bytes.data(), Line::kSize));
}

// Random digits before each possible last digit: the check passes one of them, or none.
template <class Line>
void ExpectRandomDigitsAsTheCheck(checks::Verdict (*check)(checks::CheckText)) {
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        while (line.size() + 2 < Line::kSize) {
            line += static_cast<char>('0' + random() % 10);
        }
        for (char last = '0'; last <= '9'; ++last) {
            ExpectAsTheCheck<Line>(line + last + '\n', '7', check);
        }
    }
}

// Each byte value in each place of well-formed lines: only digits before the "\n" may be taken,
// and only when the check agrees.
template <class Line>
void ExpectEveryByteAsTheCheck(std::string_view wellFormed,
                               checks::Verdict (*check)(checks::CheckText)) {
    for (std::size_t place = 0; place < wellFormed.size(); ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string line(wellFormed);
            line[place] = static_cast<char>(byte);
            ExpectAsTheCheck<Line>(line, '\n', check);
        }
    }
}

TEST(AfmLine, TakesTheNineDigitLinesThatTheCheckPasses) {
    // Known lines, each with bytes after it that matter: more digits, a line end, a blank.
    const char* const lines[] = {
        "123456783\n", "000000000\n", "999999999\n", "090000000\n",
        "123456784\n", "123456783\r", "12345678\n",  "1234567830",
    };
    for (const char* const line : lines) {
        for (const char after : {'\0', '0', '\n', ' ', '\xB0'}) {
            ExpectAsTheCheck<cli::AfmLine>(line, after, checks::CheckAfm);
        }
    }
    ExpectRandomDigitsAsTheCheck<cli::AfmLine>(checks::CheckAfm);
}

TEST(AfmLine, LeavesEveryOtherByteToTheCheck) {
    for (const std::string_view line : {"123456783\n", "000000000\n", "555555555\n"}) {
        ExpectEveryByteAsTheCheck<cli::AfmLine>(line, checks::CheckAfm);
    }
}

TEST(IbanLine, TakesThe25DigitLinesThatTheCheckPasses) {
    const char* const lines[] = {
        "8201234567890123456789012\n", "8201234567890123456789013\n", "2801234567890123456789012\n",
        "8201234567890123456789012\r", "820123456789012345678901\n",  "82012345678901234567890120",
    };
    for (const char* const line : lines) {
        for (const char after : {'\0', '0', '\n', ' '}) {
            ExpectAsTheCheck<cli::IbanLine>(line, after, checks::CheckIban);
        }
    }
    ExpectRandomDigitsAsTheCheck<cli::IbanLine>(checks::CheckIban);
}

TEST(IbanLine, LeavesEveryOtherByteToTheCheck) {
    ExpectEveryByteAsTheCheck<cli::IbanLine>("8201234567890123456789012\n", checks::CheckIban);
}

}  // namespace
