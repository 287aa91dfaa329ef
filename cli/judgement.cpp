// SPDX-License-Identifier: MIT
#include "cli/judgement.h"

#include "checks/exception_message.h"
#include "codepage/windows1253.h"

namespace cli {

// Called by Judge once the check has returned false. The reason is computed only when `why` is
// set; otherwise it is reset, so a judgement reused from an earlier line keeps no stale reason.
void JudgeWrong(const KindFacts& kind, checks::CheckText text, bool why, Judgement& judgement) {
    judgement.outcome = Outcome::kWrong;
    judgement.reason = why ? kind.whyNot(text) : checks::Reason{};
}

void JudgeFailed(const KindFacts& kind, checks::CheckText text, bool why,
                 const checks::EConvertError& error, Judgement& judgement) {
    // Reached when the check threw EConvertError. The error box's message is turned from
    // Windows-1253 into UTF-8, the form that Judgement::message holds.
    judgement.outcome = Outcome::kFailed;
    // The message as the window's error box shows it.
    judgement.message = codepage::Windows1253ToUtf8(checks::ExceptionMessage(error.Message()));
    judgement.reason = why ? kind.whyNot(text) : checks::Reason{};
}

}  // namespace cli
