// SPDX-License-Identifier: MIT
#include "checks/reasons.h"

#include <array>

#include <algorithm>
#include <cstddef>
#include <iterator>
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

// Where NumbersIn splits a text that holds any of them.
constexpr bool IsBetweenNumbers(char c) noexcept {
    // The same five bytes that kSplitting in NumbersIn marks as class 1; if the two sets differ,
    // NumbersIn would detect marks it then never splits at.
    return c == '|' || c == ',' || c == ';' || c == '/' || c == '+';
}

// The identifier's count of characters: 9 for an AFM, 11 for an AMKA, and 25 for an IBAN, which
// WhyNot judges without its "GR" country code.
constexpr std::size_t DigitsOf(Identifier identifier) {
    switch (identifier) {
        case Identifier::kAfm:
            return 9;
        case Identifier::kAmka:
            return 11;
        case Identifier::kIban:
            break;
    }
    // Reached only by kIban, so every path of the switch returns a count.
    return 25;
}

// The check's own verdict; a text for which CheckAmka throws is not well formed.
bool WellFormed(Identifier identifier, CheckText text) noexcept {
    switch (identifier) {
        case Identifier::kAfm:
            return CheckAfm(text);
        case Identifier::kAmka:
            try {
                return CheckAmka(text);
            } catch (...) {
                // EConvertError, or no memory for its message: no verdict, so not true.
                return false;
            }
        case Identifier::kIban:
            break;
    }
    // Reached only by kIban; CheckAfm and CheckIban are not wrapped because only CheckAmka's date
    // field is converted.
    return CheckIban(text);
}

// The number of digits from `at` on in `text`.
std::size_t DigitRun(CheckText text, std::size_t at) {
    // Stops at the end of `text` or at the first byte that is not an ASCII digit; an `at` at or
    // past the end gives 0.
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - at;
}

}  // namespace

// Walks `at` through one pattern: "9.4E+7" takes "9" (at 1), "." (2), "4" (3), "E" (4), "+" (5),
// "7" (6 == size), so it is true; "1.E5" is false because a taken mark needs digits after it.
bool IsScientific(CheckText text) noexcept {
    std::size_t at = 0;
    // Moves `at` past the digit run and says whether the run held any digit.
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
    // The sign is optional, so whether it was taken does not matter.
    take("+-");
    return digits() && at == text.size();
}

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Needs at least three bytes, and a prefix whose letters IsForeignVatPrefix folds to capitals;
// "DE123" passes, while "DE---" fails because it has no digit.
bool IsForeignVat(CheckText text) {
    if (text.size() < 3 || !IsForeignVatPrefix(text[0], text[1])) {
        return false;
    }
    bool digit = false;
    for (std::size_t at = 2; at < text.size(); ++at) {
        digit = digit || IsDigit(text[at]);
        if (!IsDigit(text[at]) && !IsAsciiLetter(text[at]) && !IsSeparatorAt(text, at)) {
            return false;
        }
    }
    return digit;
}

// `text`, or a piece of it, is one number of `digits` digits with separators inside.
bool IsOneNumber(CheckText text, std::size_t digits) {
    if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) {
        return false;
    }
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsDigit(text[at])) {
            ++count;
        } else if (!IsSeparatorAt(text, at)) {
            return false;
        }
    }
    return count == digits;
}

// Like IsOneNumber but with no count of digits; it needs at least one separator instead.
bool HasSeparatorsInside(CheckText text) {
    if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) {
        return false;
    }
    bool separator = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsSeparatorAt(text, at)) {
            separator = true;
        } else if (!IsDigit(text[at])) {
            return false;
        }
    }
    return separator;
}

// The damages of a spreadsheet or of the way numbers are written, on the stripped text.
std::optional<Reason> Damage(Identifier identifier, CheckText stripped) {
    // Order matters. "094019245.0" would also pass HasSeparatorsInside, since its dot lies between
    // two digits, so ZeroFractionLength must be tried before it.
    if (IsScientific(stripped)) {
        return Reason{Fault::kScientific};
    }
    Reason reason;
    if (identifier == Identifier::kAfm && IsForeignVat(stripped)) {
        reason.fault = Fault::kForeignVat;
        reason.shown = {stripped[0], stripped[1]};
        return reason;
    }
    if (const std::size_t numbers = NumbersIn(identifier, stripped)) {
        reason.fault = Fault::kSeveralNumbers;
        reason.count = numbers;
        return reason;
    }
    if (PrefixLength(identifier, stripped) > 0) {
        reason.fault = identifier == Identifier::kIban ? Fault::kCountryCode : Fault::kVatPrefix;
        reason.shown = {stripped[0], stripped[1]};
        return reason;
    }
    if (const std::size_t fraction = ZeroFractionLength(stripped)) {
        reason.fault = Fault::kZeroFraction;
        // The fraction length includes the decimal mark, so this reads the mark. "94019245,00"
        // gives 3: `shown` is ',' and `count` is 2.
        reason.shown = {stripped[stripped.size() - fraction], 0};
        reason.count = fraction - 1;
        return reason;
    }
    if (HasSeparatorsInside(stripped)) {
        return Reason{Fault::kSeparators};
    }
    if (const std::size_t zeros = LostZeros(identifier, stripped)) {
        // LostZeros without a number cell accepts only texts one or two digits short.
        return LeadingZerosLost(identifier, stripped, zeros);
    }
    return std::nullopt;
}

// Why `digits`, the identifier's number of ASCII digits, fail its rule, in the rule's order.
Fault RuleFault(Identifier identifier, CheckText digits) {
    // Valid only because WhyNot has already found every byte of `digits` to be an ASCII digit.
    const auto digit = [digits](std::size_t at) { return digits[at] - '0'; };
    switch (identifier) {
        case Identifier::kAfm:
            return Fault::kCheckDigit;
        case Identifier::kAmka: {
            const bool date = internal::IsAmkaDate(
                digit(0) * 10 + digit(1), digit(2) * 10 + digit(3), digit(4) * 10 + digit(5));
            // A calendar date in the first six digits means the failure lies in the Luhn test.
            return date ? Fault::kLuhn : Fault::kDate;
        }
        case Identifier::kIban:
            break;
    }
    // An IBAN's first two digits are its check digits; they are tried before the modulo-97 test.
    return internal::IssuedCheckDigits(digit(0) * 10 + digit(1)) ? Fault::kMod97
                                                                 : Fault::kUnissuedCheckDigits;
}

// Checks run in this order: the check itself, then the damages on the stripped text, then the
// length, the first non-digit, blanks and finally the identifier's rule.
Reason WhyNot(Identifier identifier, CheckText text) noexcept {
    if (WellFormed(identifier, text)) {
        return {};
    }
    const CheckText stripped = StripBlanks(text);
    if (const std::optional<Reason> damage = Damage(identifier, stripped)) {
        return *damage;
    }
    const std::size_t digits = DigitsOf(identifier);
    if (stripped.size() != digits) {
        return {Fault::kLength, 0, 0, stripped.size(), static_cast<int>(digits)};
    }
    for (std::size_t i = 0; i < stripped.size(); ++i) {
        if (!IsDigit(stripped[i])) {
            // Counts the blanks that StripBlanks removed, so the position refers to the text as
            // given. For an AFM, "  09401924x" has before 2 and i 8, so the position is 11.
            const auto before = static_cast<std::size_t>(stripped.data() - text.data());
            return {Fault::kNotDigit, before + i + 1, stripped[i]};
        }
    }
    // The text as given fails, but its digits alone may pass: then blanks around them are at
    // fault (the stripped text differs from the text, or the two verdicts would be one).
    if (WellFormed(identifier, stripped)) {
        return {Fault::kBlankAround};
    }
    return {RuleFault(identifier, stripped)};
}

// `c` is the Latin capital `latin` or the Windows-1253 Greek capital `greek` on its key, in
// either case: a Greek small letter lies 0x20 above its capital, as a Latin one does.
bool IsLetterOfKey(char c, char latin, char greek) {
    // A lower-case letter lies 0x20 above its capital in both scripts; the sums are compared as
    // int after promotion.
    return c == latin || c == latin + 0x20 || c == greek || c == greek + 0x20;
}

}  // namespace

// Each wrapper fixes the identifier for WhyNot.
Reason WhyNotAfm(CheckText text) noexcept {
    return WhyNot(Identifier::kAfm, text);
}

Reason WhyNotAmka(CheckText text) noexcept {
    return WhyNot(Identifier::kAmka, text);
}

Reason WhyNotIban(CheckText text) noexcept {
    return WhyNot(Identifier::kIban, text);
}

// Returns nonzero only when a digit follows the two letters and any separators. "EL 094019245"
// gives 3; in "EL.094019245" the '.' is no IsSeparator, so it gives 0.
std::size_t PrefixLength(Identifier identifier, CheckText text) noexcept {
    if (identifier == Identifier::kAmka || text.size() < 3) {
        return 0;
    }
    const bool iban = identifier == Identifier::kIban;
    // Ε and Λ, Γ and Ρ in Windows-1253.
    if (!IsLetterOfKey(text[0], iban ? 'G' : 'E', iban ? '\xC3' : '\xC5') ||
        !IsLetterOfKey(text[1], iban ? 'R' : 'L', iban ? '\xD1' : '\xCB')) {
        return 0;
    }
    std::size_t at = 2;
    while (at < text.size() && IsSeparator(text[at])) {
        ++at;
    }
    return at < text.size() && IsDigit(text[at]) ? at : 0;
}

bool IsForeignVatPrefix(char first, char second) noexcept {
    constexpr std::string_view kPrefixes[] = {
        "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "HR", "HU", "IE", "IT",
        "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "GB", "XI", "CH", "NO"};
    // Upper folds only ASCII letters, so a Greek letter never matches a prefix.
    const char pair[] = {Upper(first), Upper(second)};
    return std::find(std::begin(kPrefixes), std::end(kPrefixes), std::string_view(pair, 2)) !=
           std::end(kPrefixes);
}

// "094019245.0" gives 9 digits, a '.' at index 9 and a fraction of "0", so it returns 2. "12."
// fails the check 2 + 2 > 3 and returns 0.
std::size_t ZeroFractionLength(CheckText text) noexcept {
    const std::size_t digits = DigitRun(text, 0);
    if (digits == 0 || digits + 2 > text.size() || (text[digits] != '.' && text[digits] != ',')) {
        return 0;
    }
    const CheckText fraction = text.substr(digits + 1);
    const bool zeros =
        std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    return zeros ? fraction.size() + 1 : 0;
}

std::size_t NumbersIn(Identifier identifier, CheckText text) noexcept {
    // Of each byte, whether it splits numbers (1) or is a blank (2): one pass, as most cells
    // hold neither.
    static constexpr auto kSplitting = [] {
        // Bytes 0x00 to 0x20 are class 2 and the marks are class 1; all other bytes stay 0.
        std::array<unsigned char, 256> classes{};
        for (int c = 0; c <= 0x20; ++c) {
            classes[static_cast<std::size_t>(c)] = 2;
        }
        for (const char c : {'|', ',', ';', '/', '+'}) {
            classes[static_cast<unsigned char>(c)] = 1;
        }
        return classes;
    }();
    // ORs the class of every byte, so one pass tells whether marks, blanks or both occur.
    unsigned found = 0;
    for (const char c : text) {
        found |= kSplitting[static_cast<unsigned char>(c)];
    }
    const bool marks = (found & 1) != 0;
    const bool blanks = (found & 2) != 0;
    // Nothing to split at: one number at most, as most cells hold.
    if (!marks && !blanks) {
        return 0;
    }
    // Marks take precedence; blanks then only surround pieces and StripBlanks removes them.
    const auto splits = [marks](char c) {
        return marks ? IsBetweenNumbers(c) : static_cast<unsigned char>(c) <= 0x20;
    };
    std::size_t numbers = 0;
    std::size_t start = 0;
    // Runs to at == size so the last piece, which no split follows, is judged too.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !splits(text[at])) {
            continue;
        }
        const CheckText piece = StripBlanks(text.substr(start, at - start));
        start = at + 1;
        // Runs of blanks are one split.
        if (piece.empty() && !marks) {
            continue;
        }
        if (!IsOneNumber(piece, DigitsOf(identifier))) {
            return 0;
        }
        ++numbers;
    }
    // A single number is no damage of this kind.
    return numbers >= 2 ? numbers : 0;
}

// An AFM of 8 digits gives 1, of 7 digits 2, and of 6 digits 0 unless `numberCell` is set, which
// admits any length from 1 to 8.
std::size_t LostZeros(Identifier identifier, CheckText text, bool numberCell) noexcept {
    const std::size_t digits = DigitsOf(identifier);
    if (identifier == Identifier::kIban || text.empty() || !internal::IsDigitString(text) ||
        (text.size() + 2 < digits && !numberCell) || text.size() >= digits) {
        return 0;
    }
    return digits - text.size();
}

Reason LeadingZerosLost(Identifier identifier, CheckText text, std::size_t zeros) noexcept {
    const std::size_t digits = DigitsOf(identifier);
    Reason reason;
    reason.fault = Fault::kLeadingZeroLost;
    reason.length = text.size();
    reason.expected = static_cast<int>(digits);
    // LostZeros makes `zeros` plus the text's size equal to 9 or 11, which fits the 11 bytes of
    // `restored`; for an AFM the last two bytes stay 0.
    std::fill_n(reason.restored.begin(), zeros, '0');
    std::copy(text.begin(), text.end(),
              reason.restored.begin() + static_cast<std::ptrdiff_t>(zeros));
    // Judges only the first `digits` bytes. "94019245" is restored as "094019245" and passes.
    reason.restoredWellFormed = WellFormed(identifier, {reason.restored.data(), digits});
    return reason;
}

}  // namespace checks
