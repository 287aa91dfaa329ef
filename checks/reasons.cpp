// SPDX-License-Identifier: MIT
#include "checks/reasons.h"

#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>

#include "checks/afm.h"
#include "checks/amka.h"
#include "checks/iban.h"
#include "checks/internal/digits.h"
#include "checks/internal/rules.h"

namespace checks {

namespace {

using internal::IsDigit;

enum class Kind { kAfm, kAmka, kIban };

constexpr std::size_t DigitsOf(Kind kind) {
    switch (kind) {
        case Kind::kAfm:
            return 9;
        case Kind::kAmka:
            return 11;
        case Kind::kIban:
            break;
    }
    return 25;
}

// The check's own verdict; a text for which CheckAmka throws is not well formed.
bool WellFormed(Kind kind, CheckText text) noexcept {
    switch (kind) {
        case Kind::kAfm:
            return CheckAfm(text);
        case Kind::kAmka:
            try {
                return CheckAmka(text);
            } catch (...) {
                // EConvertError, or no memory for its message: no verdict, so not true.
                return false;
            }
        case Kind::kIban:
            break;
    }
    return CheckIban(text);
}

// The number of digits from `at` on in `text`.
std::size_t DigitRun(CheckText text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - at;
}

bool IsScientific(CheckText text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t run = DigitRun(text, at);
        at += run;
        return run > 0;
    };
    const auto take = [&](std::string_view any) {
        if (at < text.size() && any.find(text[at]) != std::string_view::npos) {
            ++at;
            return true;
        }
        return false;
    };
    if (!digits()) {
        return false;
    }
    if (take(".,") && !digits()) {
        return false;
    }
    if (!take("Ee")) {
        return false;
    }
    take("+-");
    return digits() && at == text.size();
}

// `text` begins with the two ASCII capitals of `prefix`, either in either case, and then, after
// any separators, a digit.
bool BeginsWith(CheckText text, std::string_view prefix) {
    if (text.size() < 3) {
        return false;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (text[i] != prefix[i] && text[i] != static_cast<char>(prefix[i] - 'A' + 'a')) {
            return false;
        }
    }
    std::size_t at = 2;
    while (at < text.size() && IsSeparator(text[at])) {
        ++at;
    }
    return at < text.size() && IsDigit(text[at]);
}

bool HasSeparatorsInside(CheckText text) {
    if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) {
        return false;
    }
    bool separator = false;
    for (const char c : text) {
        if (IsSeparator(c)) {
            separator = true;
        } else if (!IsDigit(c)) {
            return false;
        }
    }
    return separator;
}

// The damages of a spreadsheet or of the way numbers are written, on the stripped text.
std::optional<Reason> Damage(Kind kind, CheckText stripped) {
    if (IsScientific(stripped)) {
        return Reason{Fault::kScientific};
    }
    if (kind == Kind::kIban && BeginsWith(stripped, "GR")) {
        return Reason{Fault::kCountryCode};
    }
    if (kind == Kind::kAfm && BeginsWith(stripped, "EL")) {
        return Reason{Fault::kVatPrefix};
    }
    if (HasSeparatorsInside(stripped)) {
        return Reason{Fault::kSeparators};
    }
    const std::size_t digits = DigitsOf(kind);
    if (kind != Kind::kIban && stripped.size() + 1 == digits && internal::IsDigitString(stripped) &&
        stripped.front() != '0') {
        return Reason{Fault::kLeadingZeroLost, 0, 0, stripped.size(), static_cast<int>(digits)};
    }
    return std::nullopt;
}

// Why `digits`, the identifier's number of ASCII digits, fail its rule, in the rule's order.
Fault RuleFault(Kind kind, CheckText digits) {
    const auto digit = [digits](std::size_t at) { return digits[at] - '0'; };
    switch (kind) {
        case Kind::kAfm:
            return Fault::kCheckDigit;
        case Kind::kAmka: {
            const bool date = internal::IsAmkaDate(
                digit(0) * 10 + digit(1), digit(2) * 10 + digit(3), digit(4) * 10 + digit(5));
            return date ? Fault::kLuhn : Fault::kDate;
        }
        case Kind::kIban:
            break;
    }
    return internal::IssuedCheckDigits(digit(0) * 10 + digit(1)) ? Fault::kMod97
                                                                 : Fault::kUnissuedCheckDigits;
}

Reason WhyNot(Kind kind, CheckText text) noexcept {
    if (WellFormed(kind, text)) {
        return {};
    }
    const CheckText stripped = StripBlanks(text);
    if (const std::optional<Reason> damage = Damage(kind, stripped)) {
        return *damage;
    }
    const std::size_t digits = DigitsOf(kind);
    if (stripped.size() != digits) {
        return {Fault::kLength, 0, 0, stripped.size(), static_cast<int>(digits)};
    }
    for (std::size_t i = 0; i < stripped.size(); ++i) {
        if (!IsDigit(stripped[i])) {
            const auto before = static_cast<std::size_t>(stripped.data() - text.data());
            return {Fault::kNotDigit, before + i + 1, stripped[i]};
        }
    }
    // The text as given fails, but its digits alone may pass: then blanks around them are at
    // fault (the stripped text differs from the text, or the two verdicts would be one).
    if (WellFormed(kind, stripped)) {
        return {Fault::kBlankAround};
    }
    return {RuleFault(kind, stripped)};
}

}  // namespace

Reason WhyNotAfm(CheckText text) noexcept {
    return WhyNot(Kind::kAfm, text);
}

Reason WhyNotAmka(CheckText text) noexcept {
    return WhyNot(Kind::kAmka, text);
}

Reason WhyNotIban(CheckText text) noexcept {
    return WhyNot(Kind::kIban, text);
}

}  // namespace checks
