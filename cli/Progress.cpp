// SPDX-License-Identifier: MIT
#include "cli/Progress.h"

#include <sys/stat.h>

#include <string>

#include "cli/batch_parts.h"
#include "cli/system_io.h"
#include "cli/translation.h"

namespace cli {

namespace {

// The line's end, which takes away what an earlier showing left after it.
constexpr std::string_view kClearToEnd = "\x1b[K";

void Write(const std::string& text) {
    [[maybe_unused]] const long written = WriteBytes(kStandardError, text.data(), text.size());
}

}  // namespace

std::uint64_t FileSize(int fd) {
#ifdef _WIN32
    struct _stat64 file {};
    if (_fstat64(fd, &file) == 0 && (file.st_mode & _S_IFREG) != 0) {
#else
    struct stat file {};
    if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
#endif
        return static_cast<std::uint64_t>(file.st_size);
    }
    return 0;
}

Progress::Progress(int fd)
    : terminal_(IsTerminal(kStandardError)),
      size_(FileSize(fd)),
      next_(std::chrono::steady_clock::now() + std::chrono::seconds(1)) {}

Progress::~Progress() {
    if (shown_) {
        std::string line(1, '\r');
        line += kClearToEnd;
        Write(line);
    }
}

void Progress::Show(std::uint64_t rows, std::uint64_t bytes) {
    if (!terminal_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) {
        return;
    }
    next_ = now + std::chrono::milliseconds(200);
    shown_ = true;
    std::string line(1, '\r');
    line += Counted(rows, ngettext("%s row read", "%s rows read", rows));
    if (size_ > 0) {
        line += " (";
        line += std::to_string(bytes * 100 / size_);
        line += " %)";
    }
    line += kClearToEnd;
    Write(line);
}

}  // namespace cli
