#include "cli/Batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "cli/LineReader.h"
#include "cli/LongText.h"
#include "cli/Options.h"
#include "cli/OutputBuffer.h"
#include "codepage/utf8.h"
#include "codepage/windows1253.h"
#include "platform/ExceptionMessage.h"

namespace cli {

namespace {

constexpr std::string_view kProgram = "elegxoi-check";
// The verdict words of the window, in UTF-8.
constexpr std::string_view kWellFormed = "ΣΩΣΤΟ";
constexpr std::string_view kNotWellFormed = "ΛΑΘΟΣ";

using Check = checks::Verdict (*)(checks::CheckText);

Check CheckOfKind(Kind kind) {
    switch (kind) {
        case Kind::kAfm:
            return checks::CheckAfm;
        case Kind::kAmka:
            return checks::CheckAmka;
        case Kind::kIban:
            break;
    }
    return checks::CheckIban;
}

// The line ends among the 8 bytes at `bytes`, as the high bits of their bytes in a word whose
// lowest byte is the first; exact, since no carry crosses from one byte into the next.
std::uint64_t LineEnds(const char* bytes) {
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Au;
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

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
        : check_(CheckOfKind(options.kind)),
          all_(options.all),
          utf8_(options.encoding == Encoding::kUtf8),
          converted_(new char[LineReader::kBufferSize + codepage::Utf8ToWindows1253::kMaxHeld]) {}

    // Judges the lines of `fd`, named `name` in the output. False when reading it failed.
    bool CheckLines(std::string_view name, int fd);

    // Flushes the output and prints the summary; the exit status.
    int Finish(bool all_read);

private:
    // Judges each of `lines`, the first being line `line` + 1; returns the number of the last.
    std::uint64_t JudgeLines(std::string_view name, std::uint64_t line, std::string_view lines,
                             bool convert);
    // Judges the line of kPart pieces that `rest` ends.
    void EndLongLine(std::string_view name, std::uint64_t line, std::string_view rest);
    // A whole line from UTF-8 into the code page; the text lies in converted_.
    std::string_view Converted(std::string_view line);
    // Part of a line from UTF-8 into the code page, a sequence cut at its end held.
    std::string_view ConvertedPart(std::string_view part);
    [[gnu::always_inline]] void Judge(std::string_view name, std::uint64_t line,
                                      checks::CheckText text);
    // The output lines, kept out of the loop over the lines.
    [[gnu::cold]] void WriteVerdict(std::string_view name, std::uint64_t line,
                                    std::string_view word);
    [[gnu::cold]] void WriteFailure(std::string_view name, std::uint64_t line,
                                    const checks::EConvertError& error);
    void WriteLocation(std::string_view name, std::uint64_t line);

    Check check_;
    bool all_;
    bool utf8_;
    codepage::Utf8ToWindows1253 converter_;
    std::unique_ptr<char[]> converted_;
    LongText long_text_;
    OutputBuffer out_{STDOUT_FILENO};
    std::uint64_t well_formed_ = 0;
    std::uint64_t not_well_formed_ = 0;
    std::uint64_t errors_ = 0;
};

bool Batch::CheckLines(std::string_view name, int fd) {
    LineReader reader(fd);
    std::uint64_t line = 0;
    bool in_long_line = false;
    for (;;) {
        LineReader::Piece piece;
        switch (reader.Next(piece)) {
            case LineReader::Status::kEnd:
                return true;
            case LineReader::Status::kError:
                return false;
            case LineReader::Status::kPart:
                if (!in_long_line) {
                    in_long_line = true;
                    long_text_.Clear();
                }
                long_text_.Append(ConvertedPart(piece.bytes));
                break;
            case LineReader::Status::kLastLine:
                if (in_long_line) {
                    EndLongLine(name, ++line, piece.bytes);
                    in_long_line = false;
                } else {
                    Judge(name, ++line,
                          utf8_ && !piece.ascii ? Converted(piece.bytes) : piece.bytes);
                }
                break;
            case LineReader::Status::kLines: {
                std::string_view lines = piece.bytes;
                if (in_long_line) {
                    const std::size_t end = lines.find('\n');
                    EndLongLine(name, ++line, WithoutCr(lines.substr(0, end)));
                    lines.remove_prefix(end + 1);
                    in_long_line = false;
                }
                line = JudgeLines(name, line, lines, utf8_ && !piece.ascii);
                break;
            }
        }
    }
}

std::uint64_t Batch::JudgeLines(std::string_view name, std::uint64_t line, std::string_view lines,
                                bool convert) {
    // A word at a time, over the buffer's padding at the end; the bits past the end are dropped.
    const char* start = lines.data();
    const char* const end = start + lines.size();
    for (const char* word = start; word < end; word += 8) {
        std::uint64_t line_ends = LineEnds(word);
        if (end - word < 8) {
            line_ends &= (std::uint64_t{1} << (8 * (end - word))) - 1;
        }
        while (line_ends != 0) {
            const char* const line_end = word + std::countr_zero(line_ends) / 8;
            line_ends &= line_ends - 1;
            const std::string_view text =
                WithoutCr({start, static_cast<std::size_t>(line_end - start)});
            Judge(name, ++line, convert ? Converted(text) : text);
            start = line_end + 1;
        }
    }
    return line;
}

void Batch::EndLongLine(std::string_view name, std::uint64_t line, std::string_view rest) {
    long_text_.Append(ConvertedPart(rest));
    if (utf8_) {
        long_text_.Append({converted_.get(), converter_.Finish(converted_.get())});
    }
    Judge(name, line, long_text_.Text());
}

std::string_view Batch::Converted(std::string_view line) {
    char* const out = converted_.get();
    std::size_t size = converter_.Convert(line, out);
    size += converter_.Finish(out + size);
    return {out, size};
}

std::string_view Batch::ConvertedPart(std::string_view part) {
    if (!utf8_) {
        return part;
    }
    return {converted_.get(), converter_.Convert(part, converted_.get())};
}

inline void Batch::Judge(std::string_view name, std::uint64_t line, checks::CheckText text) {
    bool verdict = false;
    try {
        verdict = check_(text);
    } catch (const checks::EConvertError& error) {
        WriteFailure(name, line, error);
        return;
    }
    if (verdict) {
        ++well_formed_;
        if (all_) {
            WriteVerdict(name, line, kWellFormed);
        }
    } else {
        ++not_well_formed_;
        WriteVerdict(name, line, kNotWellFormed);
    }
}

void Batch::WriteVerdict(std::string_view name, std::uint64_t line, std::string_view word) {
    WriteLocation(name, line);
    out_.Append(word);
    out_.Append("\n");
}

void Batch::WriteFailure(std::string_view name, std::uint64_t line,
                         const checks::EConvertError& error) {
    ++errors_;
    WriteLocation(name, line);
    // The message as the window's error box shows it.
    out_.Append(codepage::Windows1253ToUtf8(ExceptionMessage(error.Message())));
    out_.Append("\n");
}

void Batch::WriteLocation(std::string_view name, std::uint64_t line) {
    out_.Append(name);
    out_.Append(":");
    out_.AppendNumber(line);
    out_.Append(": ");
}

int Batch::Finish(bool all_read) {
    out_.Flush();
    bool fine = all_read;
    if (out_.Error() != 0) {
        WriteError(std::string("standard output: ") + std::strerror(out_.Error()));
        fine = false;
    }
    const std::uint64_t texts = well_formed_ + not_well_formed_ + errors_;
    WriteLine(STDERR_FILENO,
              Counted(texts, "text", "texts") + ": " + std::to_string(well_formed_) + ' ' +
                  std::string(kWellFormed) + ", " + std::to_string(not_well_formed_) + ' ' +
                  std::string(kNotWellFormed) + ", " + Counted(errors_, "error", "errors"));
    if (!fine) {
        return 2;
    }
    return not_well_formed_ + errors_ > 0 ? 1 : 0;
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
    bool all_read = true;
    const std::vector<std::string> files =
        options.files.empty() ? std::vector<std::string>{"-"} : options.files;
    for (const std::string& file : files) {
        const bool standard_input = file == "-";
        const int fd = standard_input ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !batch.CheckLines(file, fd)) {
            WriteError((standard_input ? std::string("standard input") : file) + ": " +
                       std::strerror(errno));
            all_read = false;
        }
        if (fd >= 0 && !standard_input) {
            close(fd);
        }
    }
    return batch.Finish(all_read);
}

}  // namespace cli
