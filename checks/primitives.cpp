// SPDX-License-Identifier: MIT
#include "checks/primitives.h"

#include <cstddef>
#include <string>
#include <utility>

namespace checks {

namespace {

// The value of a hexadecimal digit, or -1 for any other byte.
constexpr int HexDigitValue(char c) {
    if (internal::IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

[[noreturn]] void ThrowNotAnInteger(CheckText text) {
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(std::move(message));
}

}  // namespace

std::int32_t StrictInteger(CheckText text) {
    // The common case of the AMKA's date fields, two decimal digits.
    if (text.size() == 2 && internal::IsDigit(text[0]) && internal::IsDigit(text[1])) {
        return (text[0] - '0') * 10 + (text[1] - '0');
    }
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hexadecimal = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hexadecimal = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    }
    if (i == n) {
        ThrowNotAnInteger(text);
    }

    std::uint32_t value = 0;
    if (hexadecimal) {
        for (; i < n; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0 || value > 0x0FFFFFFFu) {
                ThrowNotAnInteger(text);
            }
            value = value * 16u + static_cast<std::uint32_t>(digit);
        }
    } else {
        for (; i < n; ++i) {
            if (!internal::IsDigit(text[i]) || value > 214748364u) {
                ThrowNotAnInteger(text);
            }
            value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        }
        if (value > (negative ? 2147483648u : 2147483647u)) {
            ThrowNotAnInteger(text);
        }
    }
    // Negation and the reading of 0x80000000 and above as negative both wrap
    // modulo 2^32, which the conversion from unsigned defines.
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace checks
