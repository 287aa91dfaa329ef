// Reads the lines of a file in large blocks, in constant memory whatever their length.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

namespace cli {

class LineReader {
public:
    // A line shorter than this comes whole within one run of lines.
    static constexpr std::size_t kBufferSize = std::size_t{256} << 10;

    enum class Status {
        kLines,     // one or more whole lines, each with its "\n" (and a "\r" before it, if any)
        kLastLine,  // the rest of the input after its last "\n", which is a line of its own
        kPart,      // part of a line longer than the buffer; the rest comes after it
        kEnd,       // no more input
        kError,     // reading failed; errno tells why
    };

    // Reads from `fd`, which stays open and owned by the caller.
    explicit LineReader(int fd);

    // The next bytes of the input, valid until the next call. A line is what lies before a "\n",
    // and the input after its last "\n", if any. A line longer than the buffer comes as kPart
    // pieces, then the rest of it as the first line of kLines or as kLastLine; a kPart never
    // ends in "\r", so that a "\r\n" is never split between pieces. After kPart there is always
    // a kLines or kLastLine, if need be an empty kLastLine. An empty input gives kEnd at once.
    // A kLines piece stays valid until the call after the next, so that it can be judged while
    // the input is read on. The kPadding bytes after a piece may be read, so that it can be
    // searched in blocks; their values mean nothing.
    [[nodiscard]] Status Next(std::string_view& piece);

    static constexpr std::size_t kPadding = 16;

private:
    int fd_;
    // Two buffers of kBufferSize bytes and kPadding more: the input is read into one while the
    // lines of the other may still be in use.
    std::array<std::unique_ptr<char[]>, 2> buffers_;
    std::size_t current_ = 0;
    std::size_t begin_ = 0;  // the bytes not yet given are [begin_, end_)
    std::size_t end_ = 0;
    std::size_t searched_ = 0;  // so many bytes from begin_ hold no "\n"
    bool atEnd_ = false;
    bool inLine_ = false;  // a kPart has been given and its line not ended
};

// The text of a line of kLines, given without its "\n": without the "\r" before it, if any.
[[nodiscard]] constexpr std::string_view WithoutCr(std::string_view line) noexcept {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace cli
