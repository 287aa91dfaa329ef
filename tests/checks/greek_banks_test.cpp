// SPDX-License-Identifier: MIT
#include "checks/greek_banks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(FindGreekBank, TheBanksByTheirCodes) {
    const struct {
        std::string_view code;
        std::string_view name;
        std::string_view bic;
    } banks[] = {
        {"010", "BANK OF GREECE", "BNGRGRAA"},
        {"011", "NATIONAL BANK OF GREECE", "ETHNGRAA"},
        {"014", "ALPHA BANK", "CRBAGRAA"},
        // In Latin capitals, not in the Greek capitals of schwifty's copy.
        {"016", "ATTICA BANK", "ATTIGRAA"},
        {"017", "PIRAEUS BANK", "PIRBGRAA"},
        {"026", "EUROBANK", "ERBKGRAA"},
        {"057", "VIVABANK", "PRXBGRAA"},
        {"701", "VIVA PAYMENT SERVICES", "VPAYGRAA"},
    };
    for (const auto& [code, name, bic] : banks) {
        const checks::GreekBank* bank = checks::FindGreekBank(code);
        ASSERT_NE(bank, nullptr) << code;
        EXPECT_EQ(bank->code, code);
        EXPECT_EQ(bank->name, name) << code;
        EXPECT_EQ(bank->bic, bic) << code;
    }
}

TEST(FindGreekBank, CodesThatTheListLacksFindNothing) {
    for (const std::string_view code :
         {"000", "012", "123", "999", "", "01", "0110", "BSTD", " 011", "O11"}) {
        EXPECT_EQ(checks::FindGreekBank(code), nullptr) << code;
    }
}

TEST(FindGreekBank, EveryCodeFindsItselfOrNothing) {
    // The binary search over every three-digit code: what it finds has that code, a BIC of
    // eight characters, Greek in its country place, and a name in Latin capitals.
    int found = 0;
    for (int number = 0; number < 1000; ++number) {
        std::string code = std::to_string(number);
        code.insert(0, 3 - code.size(), '0');
        const checks::GreekBank* bank = checks::FindGreekBank(code);
        if (bank == nullptr) {
            continue;
        }
        ++found;
        EXPECT_EQ(bank->code, code);
        ASSERT_EQ(bank->bic.size(), 8u) << code;
        EXPECT_EQ(bank->bic.substr(4, 2), "GR") << code;
        for (const char c : bank->name) {
            EXPECT_TRUE((c >= 'A' && c <= 'Z') ||
                        std::string_view(" .()-&0123456789").find(c) != std::string_view::npos)
                << code << ": " << bank->name;
        }
    }
    EXPECT_GE(found, 20);
}

}  // namespace
