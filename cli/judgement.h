// SPDX-License-Identifier: MIT
// One judgement of a text as a kind, the same for a line and a cell: the window's verdict, or
// the error box's message for an AMKA whose date is not a number, and why when asked.
//
//   Judgement judgement;
//   Judge(FactsOf(Kind::kAfm), "123456784", true, judgement);
//       // judgement is {Outcome::kWrong, {checks::Fault::kCheckDigit}, ""}
#pragma once

#include <string>

#include "checks/checks.h"
#include "checks/reasons.h"
#include "cli/kinds.h"

namespace cli {

enum class Outcome {
    kCorrect,  // well formed: ΣΩΣΤΟ
    kWrong,    // not well formed: ΛΑΘΟΣ
    kFailed,   // the check failed: an AMKA whose date field is not a number
};

struct Judgement {
    Outcome outcome = Outcome::kCorrect;
    checks::Reason reason;  // why, when not well formed and asked
    std::string message;    // kFailed: the error box's text, UTF-8
};

// The judgement of a text that the check of `kind` has rejected, or that it failed on with
// `error`; out of line, as they are the few.
void JudgeWrong(const KindFacts& kind, checks::CheckText text, bool why, Judgement& judgement);
void JudgeFailed(const KindFacts& kind, checks::CheckText text, bool why,
                 const checks::EConvertError& error, Judgement& judgement);

// Judges `text` as `kind` into `judgement`, whose reason is found when `why`. Into a judgement
// that the caller keeps, and inline, since the line mode judges millions of lines with it: a
// well-formed text costs the check and one store.
inline void Judge(const KindFacts& kind, checks::CheckText text, bool why, Judgement& judgement) {
    try {
        if (kind.check(text)) {
            judgement.outcome = Outcome::kCorrect;
            return;
        }
    } catch (const checks::EConvertError& error) {
        JudgeFailed(kind, text, why, error, judgement);
        return;
    }
    JudgeWrong(kind, text, why, judgement);
}

}  // namespace cli
