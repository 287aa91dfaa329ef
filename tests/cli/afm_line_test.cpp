// The batch command's own recognition of well-formed AFM lines held to the AFM check: it may take
// a line only when the check passes its nine bytes, and must take every nine-digit line that the
// check passes, whatever bytes follow the line.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "checks/checks.h"
#include "cli/AfmLine.h"

namespace {

// The line's bytes, then the bytes that are read after it.
std::array<char, cli::AfmLine::kRead> Read(std::string_view line, char after) {
    std::array<char, cli::AfmLine::kRead> bytes;
    bytes.fill(after);
    line.copy(bytes.data(), bytes.size());
    return bytes;
}

void ExpectAsTheCheck(std::string_view line, char after) {
    const std::array<char, cli::AfmLine::kRead> bytes = Read(line, after);
    const bool well_formed = bytes[9] == '\n' && checks::CheckAfm({bytes.data(), 9});
    EXPECT_EQ(cli::AfmLine::WellFormed(bytes.data()), well_formed)
        << testing::PrintToString(std::string(bytes.data(), bytes.size()));
}

TEST(AfmLine, TakesTheNineDigitLinesThatTheCheckPasses) {
    // Known lines, each with every byte after it that matters: more digits, a line end, a blank.
    const char* const lines[] = {
        "123456783\n", "000000000\n", "999999999\n", "090000000\n",
        "123456784\n", "123456783\r", "12345678\n",  "1234567830",
    };
    for (const char* const line : lines) {
        for (const char after : {'\0', '0', '\n', ' ', '\xB0'}) {
            ExpectAsTheCheck(line, after);
        }
    }
    // Random bodies, each with every check digit: one of them passes, or none when the rule's
    // remainder is 10 and the check digit must be 0.
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        for (int digit = 0; digit < 8; ++digit) {
            line += static_cast<char>('0' + random() % 10);
        }
        for (char check = '0'; check <= '9'; ++check) {
            ExpectAsTheCheck(line + check + '\n', '7');
        }
    }
}

TEST(AfmLine, LeavesEveryOtherByteToTheCheck) {
    // Each byte value in each place of well-formed lines: only digits in the first nine places
    // and "\n" in the tenth may be taken, and only when the check agrees.
    for (const std::string_view well_formed : {"123456783\n", "000000000\n", "555555555\n"}) {
        for (std::size_t place = 0; place < well_formed.size(); ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string line(well_formed);
                line[place] = static_cast<char>(byte);
                ExpectAsTheCheck(line, '\n');
            }
        }
    }
}

}  // namespace
