// Judges runs of whole lines with one check, as the window judges the edit box's text; one
// LineJudge per thread, since it converts UTF-8 in a buffer of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks.h"
#include "cli/Options.h"
#include "codepage/utf8.h"

namespace cli {

using Check = checks::Verdict (*)(checks::CheckText);

// The outcome of judging a run of lines: the counts, and the lines to print, in order.
struct Judgement {
    enum class Outcome : std::uint8_t { kWellFormed, kNotWellFormed, kError };
    struct Entry {
        std::uint64_t index;  // of the line in the run, from 0
        Outcome outcome;
        std::string message;  // for kError, the error's message in Windows-1253
    };

    std::uint64_t lines = 0;
    std::uint64_t wellFormed = 0;
    std::uint64_t notWellFormed = 0;
    std::uint64_t errors = 0;
    std::vector<Entry> entries;

    void Clear();
};

class LineJudge {
public:
    // Judges with the check of `kind`. `all`: list the well-formed lines too. `utf8`: the lines
    // are UTF-8, to be turned into Windows-1253 as the edit box's text is; otherwise they are
    // Windows-1253 already.
    LineJudge(Kind kind, bool all, bool utf8);

    // Judges each of `lines`, whole lines each ending in "\n" (a "\r" before it is dropped), into
    // `judgement`, after what it holds. The LineReader::kPadding bytes after `lines` are read but
    // not used.
    void JudgeLines(std::string_view lines, Judgement& judgement);

    // Judges the one line `text`, given in UTF-8 or Windows-1253 as the lines are.
    void JudgeLine(std::string_view text, Judgement& judgement);

    // Judges one text already in Windows-1253.
    void JudgeText(checks::CheckText text, Judgement& judgement);

private:
    // JudgeLines with the check `kCheck`, taking lines that `FastLine` recognises without a call.
    template <Check kCheck, class FastLine>
    void JudgeLinesWith(std::string_view lines, Judgement& judgement);

    // Judges line `index` of the run, `text`, with `kCheck`, into `judgement` but for its count of
    // lines; inline in the loop over the lines.
    template <Check kCheck>
    [[gnu::always_inline]] void Judge(checks::CheckText text, std::uint64_t index,
                                      Judgement& judgement);
    [[nodiscard]] std::string_view Converted(std::string_view line);

    Kind kind_;
    bool all_;
    bool utf8_;
    codepage::Utf8ToWindows1253 converter_;
    std::unique_ptr<char[]> converted_;  // room for a line of the reader's buffer
};

}  // namespace cli
