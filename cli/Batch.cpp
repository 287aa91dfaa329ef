#include "cli/Batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/LineJudge.h"
#include "cli/LineReader.h"
#include "cli/LongText.h"
#include "cli/Options.h"
#include "cli/OutputBuffer.h"
#include "cli/SharedRun.h"
#include "cli/Worker.h"
#include "codepage/exception_message.h"
#include "codepage/utf8.h"
#include "codepage/windows1253.h"

namespace cli {

namespace {

constexpr std::string_view kProgram = "elegxoi-check";
// The verdict words of the window, in UTF-8.
constexpr std::string_view kWellFormed = "ΣΩΣΤΟ";
constexpr std::string_view kNotWellFormed = "ΛΑΘΟΣ";

// A UTF-8 byte-order mark: a note that some editors write at the start of a UTF-8 file, not
// typed text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A run of lines at least this long is shared with a second thread, in parts of about
// kSharedPart bytes.
constexpr std::size_t kSharedRun = std::size_t{64} << 10;
constexpr std::size_t kSharedPart = std::size_t{16} << 10;

void WriteLine(int fd, std::string line) {
    line += '\n';
    // Nothing better to do should the write fail.
    [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
}

void WriteError(std::string_view text) {
    WriteLine(STDERR_FILENO, std::string(kProgram) + ": " + std::string(text));
}

std::string Counted(std::uint64_t count, std::string_view singular, std::string_view plural) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? singular : plural);
}

class Batch {
public:
    explicit Batch(const Options& options)
        : kind_(options.kind),
          all_(options.all),
          utf8_(options.encoding == Encoding::kUtf8),
          judge_(kind_, all_, utf8_),
          convertedPart_(new char[LineReader::kBufferSize]) {}

    // Judges the lines of `fd`, named `name` in the output; in UTF-8, a byte-order mark at its
    // start is no part of the first line. False when reading it failed.
    bool CheckLines(std::string_view name, int fd);

    // Flushes the output and prints the summary; the exit status.
    int Finish(bool allRead);

private:
    // Starts the run of the whole lines `lines` that follow line `line`: when there are many, the
    // worker starts judging them while the next piece is read.
    void StartRun(std::uint64_t line, std::string_view lines);
    // Judges what is left of the run that StartRun began, if any, with the worker, and prints
    // it; the number of the last line judged so far, `line` when there was no run.
    std::uint64_t FinishRun(std::string_view name, std::uint64_t line);
    // Judges the line of kPart pieces that `rest` ends.
    void EndLongLine(std::string_view name, std::uint64_t line, std::string_view rest);
    // Part of a line from UTF-8 into the code page, a sequence cut at its end held.
    std::string_view ConvertedPart(std::string_view part);
    // Counts and prints `judgement`, of the lines after line `line`.
    void Write(std::string_view name, std::uint64_t line, const Judgement& judgement);

    Kind kind_;
    bool all_;
    bool utf8_;
    LineJudge judge_;
    std::unique_ptr<Worker> worker_;  // made for the first run worth sharing
    SharedRun run_;
    Judgement judgement_;  // of a line outside the runs
    bool runStarted_ = false;
    bool workerBusy_ = false;
    std::uint64_t runLine_ = 0;  // the line before the run
    codepage::Utf8ToWindows1253 partConverter_;
    std::unique_ptr<char[]> convertedPart_;
    LongText longText_;
    OutputBuffer out_{STDOUT_FILENO};
    std::uint64_t wellFormed_ = 0;
    std::uint64_t notWellFormed_ = 0;
    std::uint64_t errors_ = 0;
};

bool Batch::CheckLines(std::string_view name, int fd) {
    LineReader reader(fd);
    std::uint64_t line = 0;
    bool inLongLine = false;
    bool firstPiece = true;
    for (;;) {
        std::string_view piece;
        const LineReader::Status status = reader.Next(piece);
        // The run before this piece, judged while it was read, comes first.
        line = FinishRun(name, line);
        // The first piece holds the start of the input, up to a line end or a whole buffer.
        if (firstPiece) {
            firstPiece = false;
            if (utf8_ && piece.starts_with(kByteOrderMark)) {
                piece.remove_prefix(kByteOrderMark.size());
                if (status == LineReader::Status::kLastLine && piece.empty()) {
                    return true;  // nothing but the mark
                }
            }
        }
        switch (status) {
            case LineReader::Status::kEnd:
                return true;
            case LineReader::Status::kError:
                return false;
            case LineReader::Status::kPart:
                if (!inLongLine) {
                    inLongLine = true;
                    longText_.Clear();
                }
                longText_.Append(ConvertedPart(piece));
                break;
            case LineReader::Status::kLastLine:
                if (inLongLine) {
                    EndLongLine(name, line, piece);
                    inLongLine = false;
                } else {
                    judgement_.Clear();
                    judge_.JudgeLine(piece, judgement_);
                    Write(name, line, judgement_);
                }
                ++line;
                break;
            case LineReader::Status::kLines: {
                std::string_view lines = piece;
                if (inLongLine) {
                    const std::size_t end = lines.find('\n');
                    EndLongLine(name, line++, WithoutCr(lines.substr(0, end)));
                    lines.remove_prefix(end + 1);
                    inLongLine = false;
                }
                StartRun(line, lines);
                break;
            }
        }
    }
}

void Batch::StartRun(std::uint64_t line, std::string_view lines) {
    const bool shared = lines.size() >= kSharedRun;
    run_.Start(lines, shared ? std::min(lines.size() / kSharedPart, SharedRun::kMostParts) : 1);
    if (shared) {
        if (!worker_) {
            worker_ = std::make_unique<Worker>(LineJudge(kind_, all_, utf8_));
        }
        // The parts read on into the bytes after them, which no one writes meanwhile.
        worker_->Start(run_);
        workerBusy_ = true;
    }
    runStarted_ = true;
    runLine_ = line;
}

std::uint64_t Batch::FinishRun(std::string_view name, std::uint64_t line) {
    if (!runStarted_) {
        return line;
    }
    run_.JudgeParts(judge_);
    if (workerBusy_) {
        worker_->Wait();
        workerBusy_ = false;
    }
    runStarted_ = false;
    std::uint64_t last = runLine_;
    for (const Judgement& judgement : run_.Judgements()) {
        Write(name, last, judgement);
        last += judgement.lines;
    }
    return last;
}

void Batch::EndLongLine(std::string_view name, std::uint64_t line, std::string_view rest) {
    longText_.Append(ConvertedPart(rest));
    if (utf8_) {
        longText_.Append({convertedPart_.get(), partConverter_.Finish(convertedPart_.get())});
    }
    judgement_.Clear();
    judge_.JudgeText(longText_.Text(), judgement_);
    Write(name, line, judgement_);
}

std::string_view Batch::ConvertedPart(std::string_view part) {
    if (!utf8_) {
        return part;
    }
    return {convertedPart_.get(), partConverter_.Convert(part, convertedPart_.get())};
}

void Batch::Write(std::string_view name, std::uint64_t line, const Judgement& judgement) {
    wellFormed_ += judgement.wellFormed;
    notWellFormed_ += judgement.notWellFormed;
    errors_ += judgement.errors;
    for (const Judgement::Entry& entry : judgement.entries) {
        out_.Append(name);
        out_.Append(":");
        out_.AppendNumber(line + entry.index + 1);
        out_.Append(": ");
        switch (entry.outcome) {
            case Judgement::Outcome::kWellFormed:
                out_.Append(kWellFormed);
                break;
            case Judgement::Outcome::kNotWellFormed:
                out_.Append(kNotWellFormed);
                break;
            case Judgement::Outcome::kError:
                // The message as the window's error box shows it.
                out_.Append(codepage::Windows1253ToUtf8(codepage::ExceptionMessage(entry.message)));
                break;
        }
        out_.Append("\n");
    }
}

int Batch::Finish(bool allRead) {
    out_.Flush();
    bool fine = allRead;
    if (out_.Error() != 0) {
        WriteError(std::string("standard output: ") + std::strerror(out_.Error()));
        fine = false;
    }
    const std::uint64_t texts = wellFormed_ + notWellFormed_ + errors_;
    WriteLine(STDERR_FILENO,
              Counted(texts, "text", "texts") + ": " + std::to_string(wellFormed_) + ' ' +
                  std::string(kWellFormed) + ", " + std::to_string(notWellFormed_) + ' ' +
                  std::string(kNotWellFormed) + ", " + Counted(errors_, "error", "errors"));
    if (!fine) {
        return 2;
    }
    return notWellFormed_ + errors_ > 0 ? 1 : 0;
}

}  // namespace

int RunCommand(std::span<const std::string_view> arguments) {
    const CommandLine command = ParseCommandLine(arguments);
    switch (command.action) {
        case CommandLine::Action::kHelp: {
            const std::string usage = Usage();
            return write(STDOUT_FILENO, usage.data(), usage.size()) < 0 ? 2 : 0;
        }
        case CommandLine::Action::kVersion: {
            const std::string version = std::string(kProgram) + ' ' + ELEGXOI_VERSION + '\n';
            return write(STDOUT_FILENO, version.data(), version.size()) < 0 ? 2 : 0;
        }
        case CommandLine::Action::kUsageError:
            WriteError(command.error + "\nUsage: " + std::string(kSynopsis) +
                       "\nMore with 'elegxoi-check --help'.");
            return 2;
        case CommandLine::Action::kCheck:
            break;
    }
    const Options& options = command.options;
    Batch batch(options);
    bool allRead = true;
    const std::vector<std::string> files =
        options.files.empty() ? std::vector<std::string>{"-"} : options.files;
    for (const std::string& file : files) {
        const bool standardInput = file == "-";
        const int fd = standardInput ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !batch.CheckLines(file, fd)) {
            WriteError((standardInput ? std::string("standard input") : file) + ": " +
                       std::strerror(errno));
            allRead = false;
        }
        if (fd >= 0 && !standardInput) {
            close(fd);
        }
    }
    return batch.Finish(allRead);
}

}  // namespace cli
