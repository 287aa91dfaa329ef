// SPDX-License-Identifier: MIT
// The reasons of the checks and the bank of an IBAN as the batch command writes them, in the
// user's language, UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "checks/primitives.h"
#include "checks/reasons.h"

namespace cli {

// `reason` in words, for a text that is not well formed: "the check digit does not match".
// Where --normalise would take something away, the text says so when `normaliseOffered`, as
// for a table's cell judged without it. The character of kNotDigit is
// shown in UTF-8 as it is, a control character included, for the caller to make visible on a
// terminal; a "?" as `replaced`, when not empty, the character outside the code page that the
// text's first "?" replaced (see Utf8ToWindows1253::FirstReplaced). Empty for Fault::kNone.
[[nodiscard]] std::string ReasonText(const checks::Reason& reason, bool normaliseOffered,
                                     std::string_view replaced = {});

// `reason` in words for a workbook's number cell, which keeps no leading zero and 15 digits at
// most: kLeadingZeroLost, all of its zeros lost ("the workbook holds it as a number, and a
// number keeps no leading zeros: ..."), kScientific, more digits than a number keeps, or
// kSeparators, its thousands shown apart by its format.
[[nodiscard]] std::string NumberCellText(const checks::Reason& reason);

// For a well-formed IBAN without "GR": its bank's name and BIC, "NATIONAL BANK OF GREECE
// (ETHNGRAA)", or that its code is not in the list, "bank code 123 is not in the list of Greek
// banks". The code is the three characters after the check digits, blanks around the text not
// counted.
[[nodiscard]] std::string BankText(checks::CheckText iban);

}  // namespace cli
