// SPDX-License-Identifier: MIT
// The file of a report, written whole or not at all: into a new file beside its target, which
// takes the target's name only when the report is complete. Should the command fail, be
// interrupted by a signal on Linux or by Ctrl-C or the console's closing on Windows, the new
// file is removed and the target is as it was.
#pragma once

#include <string>

namespace cli {

class ReportFile {
public:
    // Creates the new file beside `target`. Error() says whether it failed.
    explicit ReportFile(std::string target);
    // Removes the new file unless Commit() has made it the target.
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // The descriptor to write the report to, or -1.
    [[nodiscard]] int Descriptor() const noexcept { return fd_; }
    // 0, or the errno of what failed.
    [[nodiscard]] int Error() const noexcept { return error_; }

    // Gives the complete report the target's name; false, with Error() set, when that fails,
    // and the new file is removed.
    [[nodiscard]] bool Commit();

private:
    void Remove() noexcept;

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

// True when `path` names the file that `fd` reads, by the file's identity rather than its
// name: a link or another spelling of the same path is the same file.
[[nodiscard]] bool IsSameFile(int fd, const std::string& path);

// True when `path` names no file or a regular file, which a report may replace: renamed over
// a device or its link (/dev/stdout), the report would take its place.
[[nodiscard]] bool IsReplaceable(const std::string& path);

}  // namespace cli
