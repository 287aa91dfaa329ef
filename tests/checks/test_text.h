// SPDX-License-Identifier: MIT
// Helpers shared by the checks' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace checks_test {

// The bytes of `text` as a C string literal, control and non-ASCII bytes
// escaped, for the trace of a table row.
inline std::string Shown(std::string_view text) {
    return ::testing::PrintToString(std::string(text));
}

}  // namespace checks_test
