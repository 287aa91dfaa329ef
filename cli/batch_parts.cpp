// SPDX-License-Identifier: MIT
#include "cli/batch_parts.h"

#include <cstring>

#include "cli/system_io.h"
#include "cli/translation.h"
#include "cli/visible_text.h"

namespace cli {

// `line` is taken by value, so the line end is appended to the copy and the whole goes out in one
// write.
void WriteLine(int fd, std::string line) {
    line += '\n';
    // Nothing better to do should the write fail.
    [[maybe_unused]] const long written = WriteBytes(fd, line.data(), line.size());
}

// Control characters are made visible only when standard error is a terminal; redirected output
// keeps the bytes unchanged.
std::string ForStandardError(std::string_view text) {
    return IsTerminal(kStandardError) ? VisibleText(text) : std::string(text);
}

void WriteError(std::string_view text) {
    WriteLine(kStandardError, std::string(kProgram) + ": " + std::string(text));
}

std::string Counted(std::uint64_t count, const char* format) {
    return Substituted(format, std::to_string(count));
}

// A flush on a terminal shows each verdict as soon as it is made; elsewhere the buffer batches the
// writes.
void AppendOutcome(OutputBuffer& out, std::string_view outcome, std::string_view detail,
                   bool terminal) {
    out.Append(": ");
    out.Append(outcome);
    if (!detail.empty()) {
        out.Append(": ");
        out.Append(detail);
    }
    out.Append("\n");
    if (terminal) {
        out.Flush();
    }
}

// `out` is flushed first, so that standard output is complete before the summary is written on
// standard error. An output error still lets the summary be written but makes the status 2; an
// empty `judged` returns 2 at once, with no summary.
int Summarise(OutputBuffer& out, bool allRead, const std::string& judged, const Tally& tally) {
    out.Flush();
    bool fine = allRead;
    if (out.Error() != 0) {
        WriteError(std::string(_("standard output")) + ": " + std::strerror(out.Error()));
        fine = false;
    }
    if (judged.empty()) {
        WriteError(_("no table checked"));
        return 2;
    }
    // The counts of tables' empty cells and blank rows when there are any, so that a summary of
    // lines reads as it always has.
    WriteLine(
        kStandardError,
        judged + ": " + std::to_string(tally.wellFormed) + ' ' + std::string(kWellFormed) + ", " +
            std::to_string(tally.notWellFormed) + ' ' + std::string(kNotWellFormed) +
            (tally.empty > 0 ? ", " + std::to_string(tally.empty) + ' ' + std::string(kEmpty)
                             : std::string()) +
            ", " + Counted(tally.errors, ngettext("%s error", "%s errors", tally.errors)) +
            (tally.blankRows > 0
                 ? Counted(tally.blankRows, ngettext("; %s blank row skipped",
                                                     "; %s blank rows skipped", tally.blankRows))
                 : std::string()));
    if (!fine) {
        return 2;
    }
    // Empty cells fail the run unless `emptyPasses` is set. For example, 5 well formed, 2 empty
    // and `emptyPasses` false gives 1; with `emptyPasses` true it gives 0.
    const std::uint64_t failing = tally.emptyPasses ? 0 : tally.empty;
    return tally.notWellFormed + tally.errors + failing > 0 ? 1 : 0;
}

}  // namespace cli
