// SPDX-License-Identifier: MIT
#include "cli/Findings.h"

#include "cli/visible_text.h"

namespace cli {

// On a terminal the text goes through VisibleText; otherwise its bytes are copied as they are.
std::string Findings::Shown(std::string_view text) const {
    return terminal_ ? VisibleText(text) : std::string(text);
}

void Findings::Print(std::string_view name, std::uint64_t line, const std::string* heading,
                     std::string_view outcome, std::string_view detail) {
    out_.Append(name);
    out_.Append(":");
    out_.AppendNumber(line);
    // A null heading marks a plain line, giving "NAME:LINE" before the outcome rather than
    // "NAME:LINE:HEADING".
    if (heading != nullptr) {
        out_.Append(":");
        out_.Append(*heading);
    }
    AppendOutcome(out_, outcome, detail, terminal_);
}

int Findings::Finish(bool allRead, const std::string& judged) {
    // Summarise writes the summary from the tally that Counts exposed, so counts added through
    // Counts after this call are not reported.
    return Summarise(out_, allRead, judged, tally_);
}

}  // namespace cli
