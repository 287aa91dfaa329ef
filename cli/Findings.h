// SPDX-License-Identifier: MIT
// The findings on standard output, "FILE:LINE: ΛΑΘΟΣ" for a line and "TABLE:LINE:HEADING: ΛΑΘΟΣ"
// for a cell, gathered into large writes, and the summary of a run on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/OutputBuffer.h"
#include "cli/batch_parts.h"
#include "cli/system_io.h"

namespace cli {

class Findings {
public:
    // `terminal`: standard output is a terminal, where each finding is written at once and
    // what comes from outside is made visible.
    explicit Findings(bool terminal) : terminal_(terminal) {}

    // What comes from outside, a file's name, a heading or a line's bytes, as the findings show
    // it (see ForStandardError).
    [[nodiscard]] std::string Shown(std::string_view text) const;

    // Prints the finding at `line` of the input named `name` (as Shown gives it), in the column
    // headed `heading` (as Shown gives it) when not null: `outcome`, and `detail` if any.
    void Print(std::string_view name, std::uint64_t line, const std::string* heading,
               std::string_view outcome, std::string_view detail);

    // What has been judged so far.
    [[nodiscard]] Tally& Counts() noexcept { return tally_; }

    // Flushes the findings and writes the summary of the counts after `judged`, how many were
    // judged in words ("3 texts"); the exit status, as Summarise gives it.
    [[nodiscard]] int Finish(bool allRead, const std::string& judged);

private:
    bool terminal_;
    Tally tally_;
    OutputBuffer out_{kStandardOutput};
};

}  // namespace cli
