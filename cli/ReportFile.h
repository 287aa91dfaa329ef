// SPDX-License-Identifier: MIT
// The file of a report, written whole or not at all: into a new file that takes the target's
// name only when the report is complete. Until then the new file has no name where the system
// allows it (O_TMPFILE on Linux; on Windows a file that is deleted when its last handle
// closes), so that even a killed process leaves nothing behind; elsewhere it has a name beside
// the target, removed on every signal that can be caught. A report that replaces a file keeps
// its owner, group and mode (on Windows its security and attributes); the target is as it was
// should the command fail or be interrupted.
#pragma once

#include <functional>
#include <string>

#ifndef _WIN32
#include <csignal>
#endif

namespace cli {

class ReportFile {
public:
    // Creates the new file for `target`. Error() says whether it failed.
    explicit ReportFile(std::string target);
    // The names that a report which replaces no file may take, by their number from 1.
    using Names = std::function<std::string(unsigned)>;
    // Creates the new file for the first of `names` that no file has once the report is
    // complete, for the table mode called as a library: no handler of signals or console events
    // is put in place, as the process and its other threads are its caller's.
    explicit ReportFile(Names names);
    // Removes the new file unless Commit() has made it the target.
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // The descriptor to write the report to, or -1.
    [[nodiscard]] int Descriptor() const noexcept { return fd_; }
    // A name by which the new file opens again to be written, for a library that writes to a
    // name: on Linux its name in /proc, or its own; on Windows none, as the new file is open to
    // no other writer.
    [[nodiscard]] std::string WritableName() const;
    // 0, or the errno of what failed.
    [[nodiscard]] int Error() const noexcept { return error_; }
    // Whether the report keeps the owner, and the group, of the file that it replaces; true when
    // it replaces none. A group that cannot be kept has its rights taken away, so that those who
    // share the user's own group do not gain them.
    [[nodiscard]] bool OwnerKept() const noexcept { return ownerKept_; }
    [[nodiscard]] bool GroupKept() const noexcept { return groupKept_; }

    // Gives the complete report the target's name; false, with Error() set, when that fails,
    // and the new file is removed.
    [[nodiscard]] bool Commit();

    // The name that the report takes: after Commit, the one it has.
    [[nodiscard]] const std::string& Target() const noexcept { return target_; }
    // Whether signals (on Windows, console events) wait for, or remove, the new file.
    [[nodiscard]] bool Guarded() const noexcept { return !names_; }

private:
    void Create();
    // Gives the new file, named temporary_, the target's name: over the file it replaces, or
    // the first of names_ that no file has.
    [[nodiscard]] bool TakeName();
    void Remove() noexcept;

    Names names_;  // empty for a report that replaces its target
    std::string target_;
    std::string temporary_;  // the new file's name, while it has one
    int fd_ = -1;
    int error_ = 0;
    bool ownerKept_ = true;
    bool groupKept_ = true;
};

#ifndef _WIN32
// Holds back every signal while it lives, so that none comes between the new file and its
// handler, between its removal and the handler's, or between its name and the target's, nor
// between a library's temporary file and its removal.
class HeldSignals {
public:
    HeldSignals() noexcept {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &before_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;
};
#endif

// True when `path` names the file that `fd` reads, by the file's identity rather than its
// name: a link or another spelling of the same path is the same file.
[[nodiscard]] bool IsSameFile(int fd, const std::string& path);

// Whether a report may take the name `path`: a new name, or a regular file that the user may
// write. Renamed over a symbolic link (or, on Windows, a junction), the report would replace
// the link and leave the file it points to as it was; over a device or its link
// (/dev/stdout), it would take the device's place.
enum class Replacing { kAllowed, kLink, kNotAFile, kReadOnly };
[[nodiscard]] Replacing WhetherReplaceable(const std::string& path);

// The new file's name beside `target`: `target` and `suffix`, the target's last component
// shortened at a character's boundary when both would be longer than a name may be.
[[nodiscard]] std::string TemporaryName(const std::string& target, std::string_view suffix);

}  // namespace cli
