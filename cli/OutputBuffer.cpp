// SPDX-License-Identifier: MIT
#include "cli/OutputBuffer.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "cli/system_io.h"

namespace cli {

void OutputBuffer::Append(std::string_view bytes) {
    // An empty view may have no data, which memcpy must not be given.
    if (bytes.empty()) {
        return;
    }
    if (bytes.size() > buffer_.size() - size_) {
        Flush();
        if (bytes.size() > buffer_.size()) {
            // A file name longer than the buffer, say.
            if (error_ == 0) {
                error_ = WriteAll(fd_, bytes);
            }
            return;
        }
    }
    std::memcpy(buffer_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void OutputBuffer::AppendNumber(std::uint64_t number) {
    std::array<char, 20> digits;
    const auto result = std::to_chars(digits.begin(), digits.end(), number);
    Append({digits.data(), static_cast<std::size_t>(result.ptr - digits.data())});
}

void OutputBuffer::Flush() {
    if (size_ > 0 && error_ == 0) {
        error_ = WriteAll(fd_, {buffer_.data(), size_});
    }
    size_ = 0;
}

}  // namespace cli
