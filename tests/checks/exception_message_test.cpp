// SPDX-License-Identifier: MIT
// The period that the exception display and the batch command add to an error's message.
#include <gtest/gtest.h>

#include <string>

#include "checks/exception_message.h"

namespace {

TEST(ExceptionMessage, AppendsAPeriodAfterBytesAboveIt) {
    const struct {
        std::string message;
        std::string expected;
    } cases[] = {
        // the conversion error, the only one the checks raise
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"'A1' is not a valid integer value", "'A1' is not a valid integer value."},
        // the last byte decides, compared as unsigned: '/' (0x2F) and above get the period
        {"x/", "x/."},
        {"x0", "x0."},
        {"x'", "x'"},  // 0x27
        {"x.", "x."},
        {"x-", "x-"},
        {"x!", "x!"},
        {"x ", "x "},
        {"x\n", "x\n"},
        {"x\x7F", "x\x7F."},
        // Windows-1253 Greek bytes lie above 0x7F, so a Greek last letter gets the period
        {"'\xC1"
         "1'",
         "'\xC1"
         "1'"},
        {"\xD3\xD9\xD3\xD4\xCF", "\xD3\xD9\xD3\xD4\xCF."},
        {"\x80", "\x80."},
        // nothing to follow
        {"", ""},
        {std::string(1, '\0'), std::string(1, '\0')},
    };
    for (const auto& [message, expected] : cases) {
        EXPECT_EQ(checks::ExceptionMessage(message), expected) << message;
    }
}

}  // namespace
