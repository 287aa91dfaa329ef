// SPDX-License-Identifier: MIT
// The command's reads and writes of file descriptors, the same on Linux and on Windows. On
// Windows every stream is binary, so that neither a Ctrl-Z (0x1A) ends an input nor a "\r" is
// added before a "\n", and a console is read and written in UTF-16, which keeps Greek whatever
// its code page.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace cli {

#ifdef _WIN32
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// The UTF-8 `text` in UTF-16, as Windows' own functions take names.
[[nodiscard]] std::wstring WideOf(const std::string& text);
// Puts the standard streams in binary mode; before any read or write.
void StartStandardStreams();
// True when `fd` is a terminal: on Windows a console.
[[nodiscard]] bool IsTerminal(int fd);
// Opens the file named by the UTF-8 `name` for reading; the descriptor, or -1 with errno set.
[[nodiscard]] int OpenForReading(const std::string& name);
// True when the UTF-8 `name` names a file or folder that is there.
[[nodiscard]] bool FileExists(const std::string& name);
// Removes the file named by the UTF-8 `name`, if it can.
void RemoveFile(const std::string& name);
// A new file of the temporary folder without a name, open for reading and writing, which goes
// when it is closed or the program ends, however it ends; -1, with errno set, when none can be
// made.
[[nodiscard]] int AnonymousFile();
// As read(2) and write(2), in UTF-8 on a console too, where a line typed as Ctrl-Z ends the
// input; a write to a console takes whole UTF-8 sequences.
[[nodiscard]] long ReadBytes(int fd, char* bytes, std::size_t size);
[[nodiscard]] long WriteBytes(int fd, const char* bytes, std::size_t size);
inline void CloseFile(int fd) {
    _close(fd);
}
#else
inline constexpr int kStandardInput = STDIN_FILENO;
inline constexpr int kStandardOutput = STDOUT_FILENO;
inline constexpr int kStandardError = STDERR_FILENO;

inline void StartStandardStreams() {}
[[nodiscard]] inline bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}
[[nodiscard]] inline int OpenForReading(const std::string& name) {
    return open(name.c_str(), O_RDONLY | O_CLOEXEC);
}
[[nodiscard]] inline bool FileExists(const std::string& name) {
    return access(name.c_str(), F_OK) == 0;
}
inline void RemoveFile(const std::string& name) {
    unlink(name.c_str());
}
[[nodiscard]] inline int AnonymousFile() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') {
        folder = "/tmp";
    }
    const int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) {
        return fd;
    }
    // A file system without unnamed files: a named one, whose name goes at once.
    std::string name = std::string(folder) + "/elegxoi-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) {
        unlink(name.c_str());
    }
    return named;
}
[[nodiscard]] inline long ReadBytes(int fd, char* bytes, std::size_t size) {
    return read(fd, bytes, size);
}
[[nodiscard]] inline long WriteBytes(int fd, const char* bytes, std::size_t size) {
    return write(fd, bytes, size);
}
inline void CloseFile(int fd) {
    close(fd);
}
#endif

// Writes all of `bytes` to `fd`: 0, or the errno of the write that failed.
[[nodiscard]] inline int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long count = WriteBytes(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

}  // namespace cli
