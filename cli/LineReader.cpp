#include "cli/LineReader.h"

#include <unistd.h>

#include <cerrno>

namespace cli {

namespace {

bool IsAscii(std::string_view bytes) {
    std::uint8_t any = 0;
    for (const char byte : bytes) {
        any |= static_cast<std::uint8_t>(byte);
    }
    return any < 0x80;
}

}  // namespace

LineReader::LineReader(int fd) : fd_(fd), buffer_(new char[kBufferSize]) {}

LineReader::Status LineReader::NextFromBuffer(Piece& piece) {
    for (;;) {
        char* const buffer = buffer_.get();
        if (const auto* line_end =
                static_cast<const char*>(std::memchr(buffer + scanned_, '\n', end_ - scanned_))) {
            const auto end = static_cast<std::size_t>(line_end - buffer);
            scanned_ = end + 1;
            ascii_from_ = scanned_;
            return LineBefore(end, IsAscii({buffer + begin_, end - begin_}), piece);
        }
        scanned_ = end_;
        const std::string_view unread(buffer + begin_, end_ - begin_);
        if (at_end_) {
            if (unread.empty() && !in_line_) {
                return Status::kEnd;
            }
            begin_ = end_;
            in_line_ = false;
            piece = {unread, IsAscii(unread)};
            return Status::kLine;
        }
        // Keep the start of the line and read on after it.
        std::memmove(buffer, unread.data(), unread.size());
        begin_ = 0;
        end_ = unread.size();
        scanned_ = end_;
        ascii_from_ = end_;
        if (end_ == kBufferSize) {
            // A final "\r" waits: with a "\n" after it, it is part of the line end.
            const std::size_t length = kBufferSize - (buffer[kBufferSize - 1] == '\r' ? 1 : 0);
            const std::string_view part(buffer, length);
            piece = {part, IsAscii(part)};
            begin_ = length;
            in_line_ = true;
            return Status::kPart;
        }
        const ssize_t count = read(fd_, buffer + end_, kBufferSize - end_);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Status::kError;
        }
        if (count == 0) {
            at_end_ = true;
        }
        end_ += static_cast<std::size_t>(count);
    }
}

}  // namespace cli
