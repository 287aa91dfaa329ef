// SPDX-License-Identifier: MIT
// What the command's two modes share: the verdict words, its messages on standard error, and
// the small tests of the bytes it reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "checks/checks.h"
#include "checks/reasons.h"
#include "cli/Options.h"
#include "cli/OutputBuffer.h"

namespace cli {

inline constexpr std::string_view kProgram = "elegxoi-check";
// The verdict words of the window, in UTF-8.
inline constexpr std::string_view kWellFormed = "ΣΩΣΤΟ";
inline constexpr std::string_view kNotWellFormed = "ΛΑΘΟΣ";
// A table's checked cell that holds nothing, blanks or what --normalise takes away.
inline constexpr std::string_view kEmpty = "ΚΕΝΟ";

// A UTF-8 byte-order mark: a note that some editors write at the start of a UTF-8 file, not
// typed text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Writes `line` and a line end to `fd`, as one write.
void WriteLine(int fd, std::string line);

// What comes from outside, a file's name or the bytes of a line, as standard error shows it: on
// a terminal with its control characters made visible, elsewhere as it is.
[[nodiscard]] std::string ForStandardError(std::string_view text);

// "elegxoi-check: " and `text` on standard error.
void WriteError(std::string_view text);

// `count` in `format`, the form of its noun that ngettext chose for it.
[[nodiscard]] std::string Counted(std::uint64_t count, const char* format);

// Appends to `out` the end of a finding after its place: ": ", `outcome`, ": " and `detail`
// when there is one, and the line end; flushes at once on a terminal, so that someone typing
// sees each verdict as its line ends.
void AppendOutcome(OutputBuffer& out, std::string_view outcome, std::string_view detail,
                   bool terminal);

// What a run has judged: texts well formed, not well formed, and those that failed.
struct Tally {
    std::uint64_t wellFormed = 0;
    std::uint64_t notWellFormed = 0;
    std::uint64_t errors = 0;
    // Of tables: the empty cells, which fail the run unless `emptyPasses`, and the blank rows
    // skipped.
    std::uint64_t empty = 0;
    bool emptyPasses = false;
    std::uint64_t blankRows = 0;

    [[nodiscard]] std::uint64_t Total() const {
        return wellFormed + notWellFormed + errors + empty;
    }
};

// Flushes `out` and writes on standard error the summary of `tally` after `judged`, how many
// were judged in words ("3 texts"), or, when `judged` is empty, that no table was checked. Returns
// the exit status: 2 when not `allRead` or when the output could not be written, else 1 when any
// text was not well formed or failed, else 0.
[[nodiscard]] int Summarise(OutputBuffer& out, bool allRead, const std::string& judged,
                            const Tally& tally);

// True when every byte of `bytes` is ASCII, the same in UTF-8 and in the code page. Eight bytes
// at a time, since most input is ASCII throughout.
[[nodiscard]] inline bool IsAscii(std::string_view bytes) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        any |= word;
    }
    for (; i < bytes.size(); ++i) {
        any |= static_cast<std::uint8_t>(bytes[i]);
    }
    return (any & 0x8080808080808080u) == 0;
}

}  // namespace cli
