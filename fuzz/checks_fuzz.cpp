// SPDX-License-Identifier: MIT
// libFuzzer target for the identifier checks: arbitrary bytes go to every
// check and to StrictInteger, and properties that hold for every text are
// asserted, among them that each check's fast path and its plain rule agree. Any failed property
// aborts, which libFuzzer reports with the input that caused it.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "checks/checks.h"
#include "checks/internal/rules.h"
#include "checks/reasons.h"

namespace {

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", property);
        std::abort();
    }
}

std::string NotAnInteger(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

// A true verdict needs the stripped text to be exactly `digits` ASCII digits.
void RequireDigitsBehindTrue(checks::Verdict verdict, std::string_view text, std::size_t digits,
                             const char* property) {
    if (verdict) {
        const std::string_view stripped = checks::StripBlanks(text);
        Require(stripped.size() == digits && checks::internal::IsDigitString(stripped), property);
    }
}

void FuzzAmka(std::string_view text) {
    try {
        RequireDigitsBehindTrue(checks::CheckAmka(text), text, 11, "a true AMKA is eleven digits");
    } catch (const checks::EConvertError& e) {
        // The message names the first date field that is not a number.
        const std::string_view message = e.Message();
        Require(message == NotAnInteger(checks::Piece(text, 1, 2)) ||
                    message == NotAnInteger(checks::Piece(text, 3, 2)) ||
                    message == NotAnInteger(checks::Piece(text, 5, 2)),
                "the AMKA's error names one of its date fields");
    } catch (...) {
        Require(false, "CheckAmka raises only EConvertError");
    }
}

// The value of a plain decimal text (spaces, an optional sign, digits) when
// it fits in 32 bits; nothing for other texts or on overflow.
std::optional<std::int64_t> PlainDecimal(std::string_view text, bool& plain) {
    std::size_t i = text.find_first_not_of(' ');
    plain = false;
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') {
        ++i;
    }
    std::string_view digits = text.substr(i);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    plain = true;
    const std::size_t significant = digits.find_first_not_of('0');
    digits = significant == std::string_view::npos ? "0" : digits.substr(significant);
    std::int64_t value = 0;
    if (digits.size() > 10 ||
        std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return value;
}

void FuzzStrictInteger(std::string_view text) {
    bool plain = false;
    const std::optional<std::int64_t> reference = PlainDecimal(text, plain);
    try {
        const std::int32_t value = checks::StrictInteger(text);
        Require(!plain || reference == value, "a plain decimal converts to its value");
    } catch (const checks::EConvertError& e) {
        Require(e.Message() == NotAnInteger(text), "the error quotes the whole text");
        Require(!reference.has_value(), "a plain decimal in range converts");
    }
}

// The verdict of an AMKA check, or its error's message.
template <typename Check>
std::string AmkaOutcome(Check check, std::string_view text) {
    try {
        return check(text) ? "true" : "false";
    } catch (const checks::EConvertError& e) {
        return std::string(e.Message());
    }
}

// Each check's fast path gives the plain rule's verdict, or its error.
void FuzzFastAgainstPlain(std::string_view text) {
    Require(checks::CheckAfm(text) == checks::internal::PlainAfm(text),
            "the AFM's fast path agrees with the plain rule");
    Require(checks::CheckIban(text) == checks::internal::PlainIban(text),
            "the IBAN's fast path agrees with the plain rule");
    Require(AmkaOutcome(checks::CheckAmka, text) == AmkaOutcome(checks::internal::PlainAmka, text),
            "the AMKA's fast path agrees with the plain rule");
}

// A reason holds for the text it was given: none exactly when the check says true (a text for
// which CheckAmka throws has one), and a character that is not a digit, at its place.
void RequireReason(checks::Reason reason, bool verdict, std::string_view text,
                   const char* property) {
    Require((reason.fault == checks::Fault::kNone) == verdict, property);
    if (reason.fault == checks::Fault::kNotDigit) {
        const auto at = static_cast<std::size_t>(reason.position);
        Require(at >= 1 && at <= text.size() && text[at - 1] == reason.character &&
                    !checks::internal::IsDigit(reason.character),
                "a reason's character is the text's, and not a digit");
    } else {
        Require(reason.character == 0 && reason.position == 0, "only kNotDigit has a place");
    }
}

// A number with lost zeros is shown as the text's digits after those zeros, with the check's
// verdict on it; no other reason shows a number.
template <typename Check>
void RequireRestored(checks::Reason reason, Check check, std::string_view text) {
    const std::string_view restored(reason.restored.data(), reason.restored.size());
    if (reason.fault != checks::Fault::kLeadingZeroLost) {
        Require(restored == std::string(restored.size(), '\0'), "only lost zeros are restored");
        return;
    }
    const std::string_view digits = checks::StripBlanks(text);
    const auto expected = static_cast<std::size_t>(reason.expected);
    const std::string_view number = restored.substr(0, expected);
    Require(expected > digits.size() && expected <= digits.size() + 2 &&
                number == std::string(expected - digits.size(), '0') + std::string(digits) &&
                AmkaOutcome(check, number) == (reason.restoredWellFormed ? "true" : "false"),
            "the restored number is the text's digits after their lost zeros, as checked");
}

void FuzzReasons(std::string_view text) {
    const checks::Reason afm = checks::WhyNotAfm(text);
    const checks::Reason iban = checks::WhyNotIban(text);
    const checks::Reason amka = checks::WhyNotAmka(text);
    RequireReason(afm, checks::CheckAfm(text), text,
                  "the AFM's reason is none exactly when it is well formed");
    RequireReason(iban, checks::CheckIban(text), text,
                  "the IBAN's reason is none exactly when it is well formed");
    RequireReason(amka, AmkaOutcome(checks::CheckAmka, text) == "true", text,
                  "the AMKA's reason is none exactly when it is well formed");
    RequireRestored(afm, checks::CheckAfm, text);
    RequireRestored(iban, checks::CheckIban, text);
    RequireRestored(amka, checks::CheckAmka, text);
}

// The input as digits and blanks alone, so that the fast paths and the
// blanks around them are reached far more often than by arbitrary bytes.
std::string DigitsAndBlanks(std::string_view text) {
    std::string digits(text);
    for (char& c : digits) {
        const auto byte = static_cast<unsigned char>(c);
        c = byte < 0xE0 ? static_cast<char>('0' + byte % 10) : " \t\n\0"[byte & 3];
    }
    return digits;
}

// StrictInteger reads back its own decimal and hexadecimal prints.
void FuzzPrints(std::int32_t value) {
    char decimal[16];
    const char* decimalEnd = std::to_chars(decimal, decimal + sizeof decimal, value).ptr;
    Require(checks::StrictInteger({decimal, decimalEnd}) == value, "decimal print reads back");
    char hex[16] = {'$'};
    const char* hexEnd =
        std::to_chars(hex + 1, hex + sizeof hex, static_cast<std::uint32_t>(value), 16).ptr;
    Require(checks::StrictInteger({hex, hexEnd}) == value, "hexadecimal print reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RequireDigitsBehindTrue(checks::CheckAfm(text), text, 9, "a true AFM is nine digits");
    RequireDigitsBehindTrue(checks::CheckIban(text), text, 25, "a true IBAN is 25 digits");
    FuzzAmka(text);
    FuzzStrictInteger(text);
    FuzzFastAgainstPlain(text);
    FuzzFastAgainstPlain(DigitsAndBlanks(text));
    FuzzReasons(text);
    FuzzReasons(DigitsAndBlanks(text));
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        FuzzPrints(static_cast<std::int32_t>(bits));
    }
    return 0;
}
