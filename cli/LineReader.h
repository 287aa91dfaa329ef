// Reads the lines of a file in large blocks, in constant memory whatever their length.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace cli {

class LineReader {
public:
    // The bytes of a line that fit in the buffer are given in one piece.
    static constexpr std::size_t kBufferSize = std::size_t{256} << 10;

    enum class Status {
        kLine,   // the piece ends its line
        kPart,   // the line goes on after the piece
        kEnd,    // no more lines
        kError,  // reading failed; errno tells why
    };

    struct Piece {
        std::string_view bytes;
        bool ascii = true;  // when true, no byte of it is 0x80 or above
    };

    // Reads from `fd`, which stays open and owned by the caller.
    explicit LineReader(int fd);

    // The next piece of the current line, valid until the next call. A line is what lies before
    // a "\n", or a "\r\n", or the end of the input when the last line has no line end; a "\r"
    // elsewhere belongs to the line. A line shorter than kBufferSize comes in one piece; a longer
    // one in several, the last possibly empty. An empty input has no lines.
    [[nodiscard]] Status Next(Piece& piece) {
        // The common case, inline: the line end is found in a word of the buffer already read.
        for (;;) {
            if (line_ends_ != 0) {
                const std::size_t end =
                    word_ + static_cast<std::size_t>(std::countr_zero(line_ends_) / 8);
                line_ends_ &= line_ends_ - 1;
                return LineBefore(end, begin_ >= ascii_from_, piece);
            }
            if (end_ - scanned_ < 8) {
                return NextFromBuffer(piece);
            }
            ScanWord();
        }
    }

private:
    static constexpr std::uint64_t kHighBits = 0x8080808080808080u;

    // Marks the bytes '\n' in the word at scanned_ in line_ends_, by their high bits; exact,
    // since no carry crosses from one byte into the next.
    void ScanWord() {
        std::uint64_t word;
        std::memcpy(&word, buffer_.get() + scanned_, 8);
        if ((word & kHighBits) != 0) {
            ascii_from_ = scanned_ + 8;
        }
        const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Au;
        line_ends_ = ~(((x & ~kHighBits) + ~kHighBits) | x | ~kHighBits);
        word_ = scanned_;
        scanned_ += 8;
    }

    // The line from begin_ to the "\n" at `end`.
    Status LineBefore(std::size_t end, bool ascii, Piece& piece) {
        const char* const line = buffer_.get() + begin_;
        std::size_t length = end - begin_;
        begin_ = end + 1;
        in_line_ = false;
        if (length > 0 && line[length - 1] == '\r') {
            --length;
        }
        piece = {{line, length}, ascii};
        return Status::kLine;
    }

    Status NextFromBuffer(Piece& piece);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
    std::size_t end_ = 0;
    std::size_t scanned_ = 0;  // the line ends before scanned_ are known
    std::size_t word_ = 0;     // the offset of the word that line_ends_ describes
    std::uint64_t line_ends_ = 0;
    std::size_t ascii_from_ = 0;  // no byte from here to scanned_ is 0x80 or above
    bool at_end_ = false;
    bool in_line_ = false;  // a part of the current line has been given
};

}  // namespace cli
