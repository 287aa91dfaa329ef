// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string>

#include "cli/system_io.h"

namespace cli {

namespace {

std::wstring Wide(const char* bytes, std::size_t size) {
    if (size == 0) {
        return {};
    }
    const int count = static_cast<int>(size);
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes, count, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, count, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// The console that `fd` reads or writes, or nullptr.
HANDLE ConsoleOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

}  // namespace

void StartStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
    }
}

std::wstring WideOf(const std::string& text) {
    return Wide(text.data(), text.size());
}

bool IsTerminal(int fd) {
    return ConsoleOf(fd) != nullptr;
}

int OpenForReading(const std::string& name) {
    return _wopen(WideOf(name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool FileExists(const std::string& name) {
    return GetFileAttributesW(WideOf(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::string& name) {
    DeleteFileW(WideOf(name).c_str());
}

int AnonymousFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"elx", 0, name) == 0) {
        errno = EACCES;
        return -1;
    }
    // Windows removes the file when its last handle closes, also when the program is ended.
    const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(name);
        errno = EACCES;
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
    }
    return fd;
}

long ReadBytes(int fd, char* bytes, std::size_t size) {
    const HANDLE console = ConsoleOf(fd);
    if (console == nullptr) {
        return _read(fd, bytes, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
    }
    // What is typed, in UTF-16 whatever the console's code page, a line at a time; each UTF-16
    // unit takes at most three bytes in UTF-8.
    wchar_t typed[4096];
    const DWORD units = static_cast<DWORD>(std::min(size / 3, std::size(typed)));
    DWORD count = 0;
    if (ReadConsoleW(console, typed, units, &count, nullptr) == 0) {
        errno = EIO;
        return -1;
    }
    // Ctrl-Z at the start of a line ends what is typed, as in Windows' own commands.
    if (count == 0 || typed[0] == L'\x1a') {
        return 0;
    }
    return WideCharToMultiByte(CP_UTF8, 0, typed, static_cast<int>(count), bytes,
                               static_cast<int>(size), nullptr, nullptr);
}

long WriteBytes(int fd, const char* bytes, std::size_t size) {
    const unsigned count = static_cast<unsigned>(size < INT_MAX ? size : INT_MAX);
    const HANDLE console = ConsoleOf(fd);
    if (console == nullptr) {
        return _write(fd, bytes, count);
    }
    const std::wstring wide = Wide(bytes, count);
    DWORD written = 0;
    if (!wide.empty() && WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()),
                                       &written, nullptr) == 0) {
        errno = EIO;
        return -1;
    }
    return static_cast<long>(count);
}

}  // namespace cli
