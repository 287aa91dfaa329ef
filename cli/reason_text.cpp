// SPDX-License-Identifier: MIT
#include "cli/reason_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "checks/greek_banks.h"
#include "cli/translation.h"
#include "codepage/windows1253.h"

namespace cli {

namespace {

// `format` with its "%s" replaced by `arguments` in turn; an argument's own "%s" stays.
std::string Filled(std::string_view format, std::initializer_list<std::string_view> arguments) {
    // Each argument takes the next "%s" of what is left of `format`. Arguments past the last "%s"
    // are dropped, and unused "%s" stay as they are: Filled("has %s of %s", {"3", "9"}) gives "has
    // 3 of 9".
    std::string text;
    for (const std::string_view argument : arguments) {
        const std::size_t at = format.find("%s");
        if (at == std::string_view::npos) {
            break;
        }
        text.append(format.substr(0, at));
        text.append(argument);
        format.remove_prefix(at + 2);
    }
    text.append(format);
    return text;
}

// `count` characters, "instead of" the identifier's `expected` when known.
std::string LengthText(std::uint64_t length, int expected) {
    // An empty text gets its own message. Otherwise ngettext picks the singular or plural by
    // `count`, and an `expected` of 0 or below leaves out "instead of". Length 8 with expected 9
    // gives "has 8 characters instead of 9"; length 1 with expected 0 gives "has 1 character".
    const std::uint64_t count = length;
    const std::string have = std::to_string(length);
    if (length == 0) {
        return _("is empty");
    }
    if (expected <= 0) {
        return Filled(ngettext("has %s character", "has %s characters", count), {have});
    }
    return Filled(
        ngettext("has %s character instead of %s", "has %s characters instead of %s", count),
        {have, std::to_string(expected)});
}

// The digits that a spreadsheet may have dropped, and the number with them put back: the one
// place where a reason shows digits, since zeros before digits alone are no guess.
std::string LeadingZerosText(const checks::Reason& reason) {
    // `restored` can be longer than the number, so only its first `expected` characters are shown,
    // and never more than its size.
    const std::string restored(
        reason.restored.data(),
        std::min(static_cast<std::size_t>(reason.expected), reason.restored.size()));
    // A gap of exactly two digits picks the two-zeros text; any other gap picks the one-zero text.
    // Length 7 with expected 9 picks "two leading zeros".
    const bool two = reason.length + 2 == static_cast<std::uint64_t>(reason.expected);
    const char* format = nullptr;
    if (two) {
        format = reason.restoredWellFormed
                     ? _("has %s digits instead of %s: two leading zeros may have been lost; "
                         "with them, %s is well formed")
                     : _("has %s digits instead of %s: two leading zeros may have been lost; "
                         "with them, %s is not well formed either");
    } else {
        format = reason.restoredWellFormed
                     ? _("has %s digits instead of %s: a leading zero may have been lost; with "
                         "it, %s is well formed")
                     : _("has %s digits instead of %s: a leading zero may have been lost; with "
                         "it, %s is not well formed either");
    }
    // Length 8, expected 9 and a restored "012345678" give "has 8 digits instead of 9: a leading
    // zero may have been lost; with it, 012345678 is well formed" when restoredWellFormed is set.
    return Filled(format,
                  {std::to_string(reason.length), std::to_string(reason.expected), restored});
}

}  // namespace

std::string ReasonText(const checks::Reason& reason, bool normaliseOffered,
                       std::string_view replaced) {
    using checks::Fault;
    // shown(n) converts the first n bytes of reason.shown from Windows-1253 to UTF-8 for the
    // message.
    const auto shown = [&reason](std::size_t count) {
        return codepage::Windows1253ToUtf8(std::string_view(reason.shown.data(), count));
    };
    // The --normalise remark is appended only when the caller offers it; otherwise it adds an
    // empty string.
    const auto takenAway = [normaliseOffered](const char* it) {
        return normaliseOffered ? std::string(it) : std::string();
    };
    switch (reason.fault) {
        case Fault::kNone:
            return {};
        case Fault::kScientific:
            return _(
                "a spreadsheet turned it into a number in scientific notation: its digits "
                "are lost");
        case Fault::kForeignVat:
            return Filled(_("is the VAT number of another country (%s), not an AFM"), {shown(2)});
        case Fault::kSeveralNumbers:
            return Filled(_("holds %s numbers instead of one"), {std::to_string(reason.count)});
        case Fault::kCountryCode:
            return Filled(_("begins with %s, which is not typed"), {shown(2)}) +
                   takenAway(_("; --normalise takes it away"));
        case Fault::kVatPrefix:
            return Filled(_("begins with %s, as a VAT number does"), {shown(2)}) +
                   takenAway(_("; --normalise takes it away"));
        case Fault::kZeroFraction:
            // The fraction shown is the first byte of `shown` followed by `count` zeros, so a
            // count of 2 adds "00".
            return Filled(_("a spreadsheet turned it into a number with the fraction %s"),
                          {shown(1) + std::string(reason.count, '0')}) +
                   takenAway(_("; --normalise takes it away"));
        case Fault::kSeparators:
            return std::string(_("has blanks, hyphens or dots inside")) +
                   takenAway(_("; --normalise takes them away"));
        case Fault::kLeadingZeroLost:
            return LeadingZerosText(reason);
        case Fault::kLength:
            return LengthText(reason.length, reason.expected);
        case Fault::kNotDigit:
            // The first character that is not a digit is the text's first "?", if it is one.
            return Filled(
                _("the character '%s' at position %s is not a digit"),
                {reason.character == '?' && !replaced.empty()
                     ? std::string(replaced)
                     : codepage::Windows1253ToUtf8(std::string_view(&reason.character, 1)),
                 std::to_string(reason.position)});
        case Fault::kBlankAround:
            return std::string(_("blanks before or after the number shift its digits")) +
                   takenAway(_("; --normalise takes them away"));
        case Fault::kDate:
            return _("the first six digits are no date of birth (DDMMYY)");
        case Fault::kCheckDigit:
            return _("the check digit does not match");
        case Fault::kLuhn:
            return _("the check digit does not match (Luhn test)");
        case Fault::kUnissuedCheckDigits:
            return _("the check digits are 00, 01 or 99, which no bank issues");
        case Fault::kMod97:
            return _("the check digits do not match (modulo 97)");
    }
    // The switch has no default, so a Fault value it does not list ends here with the empty text.
    return {};
}

std::string NumberCellText(const checks::Reason& reason) {
    // Only kSeparators and kLeadingZeroLost get their own texts. Every other fault, kScientific
    // among them, gets the text about digits past the 15 that a number keeps.
    if (reason.fault == checks::Fault::kSeparators) {
        return _(
            "the workbook shows the number with its thousands apart; --normalise takes the "
            "commas away");
    }
    if (reason.fault != checks::Fault::kLeadingZeroLost) {
        return _(
            "the workbook holds it as a number, and a number keeps only 15 digits: the "
            "digits after them are lost");
    }
    // The first `expected` characters of `restored` are the number with its zeros put back.
    const std::string restored(reason.restored.data(), static_cast<std::size_t>(reason.expected));
    // ngettext picks the form by the digits that are left: length 1 with expected 9 gives "it has
    // 1 digit instead of 9".
    return Filled(reason.restoredWellFormed
                      ? ngettext("the workbook holds it as a number, and a number keeps no "
                                 "leading zeros: it has %s digit instead of %s; with its zeros, "
                                 "%s is well formed",
                                 "the workbook holds it as a number, and a number keeps no "
                                 "leading zeros: it has %s digits instead of %s; with its "
                                 "zeros, %s is well formed",
                                 reason.length)
                      : ngettext("the workbook holds it as a number, and a number keeps no "
                                 "leading zeros: it has %s digit instead of %s; with its zeros, "
                                 "%s is not well formed either",
                                 "the workbook holds it as a number, and a number keeps no "
                                 "leading zeros: it has %s digits instead of %s; with its "
                                 "zeros, %s is not well formed either",
                                 reason.length),
                  {std::to_string(reason.length), std::to_string(reason.expected), restored});
}

std::string BankText(checks::CheckText iban) {
    // Blanks are stripped before the three-character code is taken, and the code is then looked up
    // in the list of Greek banks. A null result means the code is not listed.
    const checks::CheckText code = checks::Piece(checks::StripBlanks(iban), 3, 3);
    if (const checks::GreekBank* bank = checks::FindGreekBank(code)) {
        // Joins the name and BIC as "NAME (BIC)".
        return std::string(bank->name) + " (" + std::string(bank->bic) + ")";
    }
    // The unlisted code is converted from Windows-1253 to UTF-8 before it is placed in the
    // message.
    return Filled(_("bank code %s is not in the list of Greek banks"),
                  {codepage::Windows1253ToUtf8(code)});
}

}  // namespace cli
