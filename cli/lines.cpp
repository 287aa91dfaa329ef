// SPDX-License-Identifier: MIT
#include "cli/lines.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/CellText.h"
#include "cli/Findings.h"
#include "cli/batch.h"
#include "cli/batch_parts.h"
#include "cli/judgement.h"
#include "cli/kinds.h"
#include "cli/reason_text.h"
#include "cli/system_io.h"
#include "cli/translation.h"
#include "codepage/Utf8ToWindows1253.h"

namespace cli {

namespace {

// A line without its "\n": without the "\r" before it, if any.
std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

class Lines {
public:
    // `terminal`: standard output is a terminal.
    Lines(const Options& options, bool terminal)
        : kind_(FactsOf(options.kind)),
          why_(options.why),
          all_(options.all),
          utf8_(options.encoding.value_or(Encoding::kUtf8) == Encoding::kUtf8),
          block_(new char[kBlockSize]),
          converted_(new char[kBlockSize + codepage::Utf8ToWindows1253::kMaxHeld]),
          findings_(terminal) {}

    // Judges the lines of `fd`, named `fileName` in the output; in UTF-8, a byte-order mark at
    // its start is no part of the first line. Returns 0, or the errno of the read that failed.
    int Check(std::string_view fileName, int fd);

    // Flushes the output and prints the summary; the exit status.
    int Finish(bool allRead);

private:
    // Ends the line whose last bytes are `rest`, without its line end, and judges it. `ascii`:
    // `rest` needs no converting.
    void EndLine(std::string_view name, std::string_view rest, bool ascii) {
        if (inLongLine_) {
            EndLongLine(name, rest);
        } else if (ascii) {
            replaced_.clear();
            Judge(name, rest);
        } else {
            Judge(name, Converted(rest, true));
        }
    }
    void EndLongLine(std::string_view name, std::string_view rest);
    // Judges the next line, `text` in the code page, and prints its outcome; inline in the loop
    // over the lines.
    void Judge(std::string_view name, checks::CheckText text) {
        ++line_;
        cli::Judge(kind_, text, why_, judgement_);
        if (judgement_.outcome == Outcome::kCorrect) {
            ++findings_.Counts().wellFormed;
            if (all_) {
                PrintWellFormed(name, text);
            }
        } else {
            PrintNotWellFormed(name);
        }
    }
    void PrintWellFormed(std::string_view name, checks::CheckText text);
    void PrintNotWellFormed(std::string_view name);
    // `utf8` into the code page; a sequence cut at its end is held for the next part of the line
    // unless `lineEnds`, when replaced_ becomes the line's.
    std::string_view Converted(std::string_view utf8, bool lineEnds);

    const KindFacts kind_;  // a copy, one load nearer to each line's check
    bool why_;
    bool all_;
    bool utf8_;
    std::unique_ptr<char[]> block_;
    std::unique_ptr<char[]> converted_;
    codepage::Utf8ToWindows1253 converter_;
    std::string replaced_;  // what the first "?" of the line judged replaced (see ReasonText)
    // The stand-in for a line longer than the block, while its parts are read.
    CellText longText_{false};
    bool inLongLine_ = false;
    std::uint64_t line_ = 0;  // the number of the last line judged in the current input
    Judgement judgement_;     // of the last line
    Findings findings_;
};

int Lines::Check(std::string_view fileName, int fd) {
    const std::string shownName = findings_.Shown(fileName);
    const std::string_view name = shownName;
    char* const block = block_.get();
    std::size_t held = 0;  // bytes of a line begun in the last read, at the block's start
    bool atStart = utf8_;  // the byte-order mark still to be looked for
    line_ = 0;
    // Nothing of a line that the last input broke off in a read error.
    inLongLine_ = false;
    longText_.Start(false, Kind::kAfm);
    converter_.Finish(converted_.get());
    for (;;) {
        const long count = ReadBytes(fd, block + held, kBlockSize - held);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        std::string_view bytes(block, held + static_cast<std::size_t>(count));
        if (atStart) {
            // A pipe may give the mark in more than one read.
            if (count > 0 && bytes.size() < kByteOrderMark.size() &&
                kByteOrderMark.starts_with(bytes)) {
                held = bytes.size();
                continue;
            }
            if (bytes.starts_with(kByteOrderMark)) {
                bytes.remove_prefix(kByteOrderMark.size());
            }
            atStart = false;
        }
        const bool ascii = !utf8_ || IsAscii(bytes);
        if (count == 0) {
            // The input after its last "\n" is a line of its own.
            if (!bytes.empty() || inLongLine_) {
                EndLine(name, bytes, ascii);
            }
            return 0;
        }
        const char* start = bytes.data();
        const char* const end = start + bytes.size();
        while (const char* const lineEnd = static_cast<const char*>(
                   std::memchr(start, '\n', static_cast<std::size_t>(end - start)))) {
            EndLine(name, WithoutCr({start, static_cast<std::size_t>(lineEnd - start)}), ascii);
            start = lineEnd + 1;
        }
        held = static_cast<std::size_t>(end - start);
        std::memmove(block, start, held);
        if (held == kBlockSize) {
            // A line longer than the block goes on in its stand-in. A "\r" at the block's end
            // waits for the byte after it, which may end the line.
            const std::size_t part = held - (block[held - 1] == '\r' ? 1 : 0);
            const std::string_view bytesOfPart(block, part);
            longText_.Append(utf8_ ? Converted(bytesOfPart, false) : bytesOfPart);
            inLongLine_ = true;
            held -= part;
            std::memmove(block, block + part, held);
        }
    }
}

void Lines::EndLongLine(std::string_view name, std::string_view rest) {
    // Converted even when ASCII, after what the parts before held of a sequence.
    longText_.Append(utf8_ ? Converted(rest, true) : rest);
    Judge(name, longText_.Text());
    longText_.Start(false, Kind::kAfm);
    inLongLine_ = false;
}

void Lines::PrintWellFormed(std::string_view name, checks::CheckText text) {
    findings_.Print(name, line_, nullptr, kWellFormed,
                    why_ && kind_.hasBank ? BankText(text) : std::string());
}

void Lines::PrintNotWellFormed(std::string_view name) {
    if (judgement_.outcome == Outcome::kFailed) {
        ++findings_.Counts().errors;
        findings_.Print(name, line_, nullptr, findings_.Shown(judgement_.message), {});
        return;
    }
    ++findings_.Counts().notWellFormed;
    if (!why_) {
        findings_.Print(name, line_, nullptr, kNotWellFormed, {});
        return;
    }
    const checks::Reason reason = judgement_.reason;
    findings_.Print(name, line_, nullptr, kNotWellFormed,
                    findings_.Shown(ReasonText(inLongLine_ ? longText_.Corrected(reason) : reason,
                                               false, replaced_)));
}

std::string_view Lines::Converted(std::string_view utf8, bool lineEnds) {
    char* const out = converted_.get();
    std::size_t size = converter_.Convert(utf8, out);
    if (lineEnds) {
        replaced_ = converter_.FirstReplaced();
        size += converter_.Finish(out + size);
    }
    return {out, size};
}

int Lines::Finish(bool allRead) {
    const std::uint64_t texts = findings_.Counts().Total();
    return findings_.Finish(allRead, Counted(texts, ngettext("%s text", "%s texts", texts)));
}

}  // namespace

int CheckLines(const Options& options) {
    Lines lines(options, IsTerminal(kStandardOutput));
    bool allRead = true;
    const std::vector<std::string> files =
        options.files.empty() ? std::vector<std::string>{"-"} : options.files;
    for (const std::string& file : files) {
        const bool standardInput = file == "-";
        const int fd = standardInput ? kStandardInput : OpenForReading(file);
        const int error = fd < 0 ? errno : lines.Check(file, fd);
        if (error != 0) {
            WriteError((standardInput ? std::string(_("standard input")) : ForStandardError(file)) +
                       ": " + std::strerror(error));
            allRead = false;
        }
        if (fd >= 0 && !standardInput) {
            CloseFile(fd);
        }
    }
    return lines.Finish(allRead);
}

}  // namespace cli
