/*
 * Splits the input behind a file descriptor into runs of whole lines, handing out views into one
 * of two buffers. Next first looks in the unread bytes for their last "\n". Failing that, it moves
 * the unread tail to the front of the other buffer and reads more after it, so the lines handed
 * out by the previous call stay intact. A buffer that fills with no "\n" goes out as a kPart.
 */
#include "cli/LineReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

LineReader::LineReader(int fd)
    : fd_(fd),
      buffers_{std::make_unique<char[]>(kBufferSize + kPadding),
               std::make_unique<char[]>(kBufferSize + kPadding)} {}

LineReader::Status LineReader::Next(std::string_view& piece) {
    // Reading switches buffers once a call at most, and only between calls could the other
    // buffer's lines be in use.
    bool switched = false;
    for (;;) {
        char* const buffer = buffers_[current_].get();
        const std::string_view unread(buffer + begin_, end_ - begin_);
        // searched_ skips the prefix already known to hold no "\n", and rfind lets one piece cover
        // every whole line present.
        const std::size_t found = unread.substr(searched_).rfind('\n');
        if (found != std::string_view::npos) {
            const std::string_view lines = unread.substr(0, searched_ + found + 1);
            begin_ += lines.size();
            searched_ = 0;
            inLine_ = false;
            piece = lines;
            return Status::kLines;
        }
        if (atEnd_) {
            // inLine_ means a kPart went out, so even an empty rest must close its line as a
            // kLastLine.
            if (unread.empty() && !inLine_) {
                return Status::kEnd;
            }
            begin_ = end_;
            searched_ = 0;
            inLine_ = false;
            piece = unread;
            return Status::kLastLine;
        }
        // Keep the start of the line and read on after it.
        if (!switched) {
            current_ = 1 - current_;
            switched = true;
        }
        char* const into = buffers_[current_].get();
        std::memmove(into, unread.data(), unread.size());
        begin_ = 0;
        end_ = unread.size();
        searched_ = end_;
        if (end_ == kBufferSize) {
            // E.g. a full buffer ending in "\r" gives a kPart of kBufferSize - 1 bytes; the "\r"
            // stays unread and moves to the front on the next call.
            const std::size_t length = kBufferSize - (into[kBufferSize - 1] == '\r' ? 1 : 0);
            piece = {into, length};
            begin_ = length;
            searched_ = end_ - begin_;
            inLine_ = true;
            return Status::kPart;
        }
        const ssize_t count = read(fd_, into + end_, kBufferSize - end_);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Status::kError;
        }
        if (count == 0) {
            atEnd_ = true;
        }
        end_ += static_cast<std::size_t>(count);
    }
}

}  // namespace cli
