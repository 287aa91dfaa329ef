// SPDX-License-Identifier: MIT
// Check digits computed the textbook way, independently of the library, for
// the tests and benchmarks to make numbers with: explicit weights for the AFM,
// the Luhn digit from the right for the AMKA, one digit at a time for mod 97.
// Every function takes ASCII digits only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace checks_test {

// The AFM check digit of an eight-digit body: the digits weighted 256, 128,
// ..., 2, the sum taken modulo 11 and then modulo 10. "12345678" gives 3.
inline int ReferenceAfmDigit(std::string_view body) {
    int sum = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        sum += (body[i] - '0') * (1 << (8 - i));
    }
    return sum % 11 % 10;
}

// The Luhn check digit of a payload: from the right, every second digit
// starting with the rightmost is doubled and a two-digit product counts as
// the sum of its digits. "0101801234" gives '2'.
inline char ReferenceLuhnDigit(std::string_view payload) {
    int sum = 0;
    bool doubled = true;
    for (auto it = payload.rbegin(); it != payload.rend(); ++it) {
        int digit = *it - '0';
        if (doubled) {
            digit *= 2;
            if (digit > 9) {
                digit -= 9;
            }
        }
        sum += digit;
        doubled = !doubled;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The remainder modulo 97 of the number made of `prefix` followed by the
// decimal `digits`, one digit at a time.
inline std::uint32_t ReferenceMod97(std::uint32_t prefix, std::string_view digits) {
    std::uint32_t remainder = prefix % 97;
    for (const char c : digits) {
        remainder = (remainder * 10 + static_cast<std::uint32_t>(c - '0')) % 97;
    }
    return remainder;
}

// A made-up AMKA: the date DDMMYY, four serial digits and the check digit.
inline std::string MadeUpAmka(std::string_view ddmmyy, std::string_view serial) {
    std::string payload = std::string(ddmmyy) + std::string(serial);
    return payload + ReferenceLuhnDigit(payload);
}

// The 25 characters after "GR" for a 23-digit account number, with the check
// digits that ISO 13616 gives: 98 minus the remainder of account + "GR00".
inline std::string MadeUpIban(std::string_view account) {
    const std::uint32_t check = 98 - ReferenceMod97(0, std::string(account) + "162700");
    return std::string(1, static_cast<char>('0' + check / 10)) +
           static_cast<char>('0' + check % 10) + std::string(account);
}

}  // namespace checks_test
