// SPDX-License-Identifier: MIT
// The facts of each kind of identifier that the command checks, in one table: what the rest of
// the command asks of a kind, it asks here.
//
//   FactsOf(Kind::kAfm).check("094019245")   // well formed
//   FactsOf(Kind::kAfm).prefix                // "EL", which --normalise takes away
#pragma once

#include <string_view>

#include "checks/checks.h"
#include "checks/reasons.h"
#include "cli/Options.h"

namespace cli {

struct KindFacts {
    Kind kind;
    std::string_view name;   // as the command line writes it: "afm"
    std::string_view title;  // as a message names it: "ΑΦΜ"
    int length;              // of a well-formed text: 9, 11 or 25
    // What --normalise takes away before the number, in Latin capitals; empty for none.
    std::string_view prefix;
    bool hasBank;                   // a well-formed one names its bank, under --why
    checks::Identifier identifier;  // as the reasons' damages name it
    // The window's check, and the reason that a text fails it.
    checks::Verdict (*check)(checks::CheckText);
    checks::Reason (*whyNot)(checks::CheckText) noexcept;
};

[[nodiscard]] const KindFacts& FactsOf(Kind kind) noexcept;

}  // namespace cli
