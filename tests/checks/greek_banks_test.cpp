// SPDX-License-Identifier: MIT
#include "checks/greek_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "bank_registry.h"

namespace {

// The table held, row by row, to schwifty's copy that it was taken from:
// tests/checks/greek_banks_source.tsv holds the code, BIC and short name of each row of
// schwifty's schwifty/bank_registry/manual_gr.json at the commit that checks/greek_banks.cpp
// names, read into bank_registry.h at build time. Where the two differ, the difference is one that
// checks/greek_banks.cpp gives, listed here.

// The rows of the second copy alone, with the BICs that it gives.
constexpr struct {
    std::string_view code;
    std::string_view bic;
} kSecondCopyOnly[] = {
    {"069", "STXAGRA1"}, {"075", "STIOGR21"}, {"089", "STKAGRA1"},
    {"091", "STTKGR21"}, {"099", "COESGR21"},
};

// schwifty's codes that are not three digits, which no Greek IBAN carries.
constexpr std::string_view kLeftOut[] = {"BSTD", "ENCH"};

// The names that are not schwifty's short names.
constexpr struct {
    std::string_view code;
    std::string_view name;
} kOtherNames[] = {
    {"016", "ATTICA BANK"},                               // Latin letters, not Greek capitals
    {"057", "VIVABANK"},                                  // without "SINGLE MEMBER BANKING"
    {"081", "BANK OF AMERICA EUROPE DAC ATHENS BRANCH"},  // the branch, of schwifty's full name
    {"084", "CITIBANK EUROPE"},                           // without "PLC (CEP)"
    {"109", "T.C. ZIRAAT BANKASI"},                       // without "A.S."
    {"116", "PROCREDIT BANK (BULGARIA)"},                 // without "EAD"
    {"121", "BANK OF CHINA (LUXEMBOURG) ATHENS BRANCH"},  // schwifty's full name less "S.A."
    {"701", "VIVA PAYMENT SERVICES"},                     // without "S.A."
};

bool InSchwiftysCopy(std::string_view code) {
    return std::any_of(std::begin(bank_registry::kRows), std::end(bank_registry::kRows),
                       [code](const bank_registry::Row& row) { return row.code == code; });
}

TEST(FindGreekBank, HoldsEveryBankOfSchwiftysCopy) {
    for (const auto& [code, shortName, bic] : bank_registry::kRows) {
        if (std::find(std::begin(kLeftOut), std::end(kLeftOut), code) != std::end(kLeftOut)) {
            EXPECT_EQ(checks::FindGreekBank(code), nullptr) << code;
            continue;
        }
        const checks::GreekBank* bank = checks::FindGreekBank(code);
        ASSERT_NE(bank, nullptr) << code;
        // The head office's eight characters, of schwifty's eleven.
        ASSERT_TRUE(bic.size() == 8 || bic.substr(8) == "XXX") << code << ": " << bic;
        EXPECT_EQ(bank->bic, bic.substr(0, 8)) << code;
        const auto* other =
            std::find_if(std::begin(kOtherNames), std::end(kOtherNames),
                         [code = code](const auto& exception) { return exception.code == code; });
        if (other == std::end(kOtherNames)) {
            EXPECT_EQ(bank->name, shortName) << code;
        } else {
            EXPECT_EQ(bank->name, other->name) << code;
            EXPECT_NE(shortName, other->name) << code << ": no longer a difference";
        }
    }
    for (const auto& [code, name] : kOtherNames) {
        EXPECT_TRUE(InSchwiftysCopy(code)) << code;
    }
    for (const std::string_view code : kLeftOut) {
        EXPECT_TRUE(InSchwiftysCopy(code)) << code;
    }
}

TEST(FindGreekBank, HoldsTheBanksOfTheSecondCopyAloneWithItsBics) {
    for (const auto& [code, bic] : kSecondCopyOnly) {
        EXPECT_FALSE(InSchwiftysCopy(code)) << code << ": no longer in the second copy alone";
        const checks::GreekBank* bank = checks::FindGreekBank(code);
        ASSERT_NE(bank, nullptr) << code;
        EXPECT_EQ(bank->bic, bic) << code;
    }
}

TEST(FindGreekBank, HoldsNoOtherBank) {
    for (int number = 0; number < 1000; ++number) {
        std::string code = std::to_string(number);
        code.insert(0, 3 - code.size(), '0');
        const bool listed = InSchwiftysCopy(code) ||
                            std::any_of(std::begin(kSecondCopyOnly), std::end(kSecondCopyOnly),
                                        [&code](const auto& row) { return row.code == code; });
        EXPECT_EQ(checks::FindGreekBank(code) != nullptr, listed) << code;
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
