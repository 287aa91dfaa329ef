// SPDX-License-Identifier: MIT
// Standard output gathered into large writes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cli {

class OutputBuffer {
public:
    // Writes to `fd`, which stays open and owned by the caller.
    explicit OutputBuffer(int fd) : fd_(fd) {}

    void Append(std::string_view bytes);
    void AppendNumber(std::uint64_t number);

    // Writes out what is gathered.
    void Flush();

    // 0 while every write has succeeded, else the errno of the first that failed; nothing is
    // written after it.
    [[nodiscard]] int Error() const noexcept { return error_; }

private:
    int fd_;
    std::array<char, std::size_t{64} << 10> buffer_{};
    std::size_t size_ = 0;
    int error_ = 0;
};

}  // namespace cli
