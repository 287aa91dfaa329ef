// SPDX-License-Identifier: MIT
// The progress of a long check on standard error when that is a terminal, as pv shows it: after
// about a second, the rows read and, for a file, the share of it read, on one line that each
// showing overwrites and the end takes away. Nothing when standard error is no terminal.
#pragma once

#include <chrono>
#include <cstdint>

namespace cli {

// The size of the file that `fd` reads, or 0 when it is no file, as a pipe.
[[nodiscard]] std::uint64_t FileSize(int fd);

class Progress {
public:
    // For the table read from `fd`.
    explicit Progress(int fd);
    // Takes the line away.
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `rows` rows and `bytes` bytes of the table are read.
    void Show(std::uint64_t rows, std::uint64_t bytes);

private:
    bool terminal_;
    bool shown_ = false;
    std::uint64_t size_ = 0;  // of a file, or 0
    std::chrono::steady_clock::time_point next_;
};

}  // namespace cli
