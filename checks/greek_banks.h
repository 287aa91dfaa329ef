// SPDX-License-Identifier: MIT
// The Greek banks by the code in their IBANs: positions 5 to 7 of a GR IBAN, the three digits
// after the check digits in the text typed without "GR". FindGreekBank("011") is the National
// Bank of Greece, BIC ETHNGRAA.
#pragma once

#include <string_view>

namespace checks {

struct GreekBank {
    std::string_view code;  // three ASCII digits
    std::string_view name;  // in Latin capitals, without its legal form: "NATIONAL BANK OF GREECE"
    std::string_view bic;   // the eight characters of the head office: "ETHNGRAA"
};

// The bank of `code`, three digits, or null when the list has none (and for any text that is
// not three digits). Never fails; the bank lives as long as the program.
[[nodiscard]] const GreekBank* FindGreekBank(std::string_view code) noexcept;

}  // namespace checks
