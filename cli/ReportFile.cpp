// SPDX-License-Identifier: MIT
#include "cli/ReportFile.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "cli/system_io.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace cli {

namespace {

#ifdef _WIN32
// The new file's name for the console's handler, which runs on a thread of its own.
wchar_t temporaryToRemove[32768];

BOOL WINAPI RemoveOnConsoleEvent(DWORD) {
    // The file was opened to be deleted while open; it goes when the process ends.
    DeleteFileW(temporaryToRemove);
    return FALSE;
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

// The identity of an open file: its volume and its index on it.
bool IdentityOf(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info) != 0;
}
#else
// The new file's name for the signal handler, which may not allocate.
char temporaryToRemove[4096];

void RemoveOnSignal(int signal) {
    unlink(temporaryToRemove);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Holds back the signals above while it lives, so that none comes between the new file and its
// handler, or between its removal and the handler's.
class HeldSignals {
public:
    HeldSignals() noexcept {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kSignals) {
            sigaddset(&held, signal);
        }
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;
};
#endif

}  // namespace

#ifdef _WIN32
ReportFile::ReportFile(std::string target) : target_(std::move(target)) {
    for (unsigned attempt = 0;; ++attempt) {
        temporary_ = target_ + "." + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(attempt) + ".tmp";
        const std::wstring wide = WideOf(temporary_);
        const HANDLE file =
            CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
            error_ = ErrnoOf(GetLastError());
            temporary_.clear();
            return;
        }
        fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
        if (wide.size() < std::size(temporaryToRemove)) {
            wide.copy(temporaryToRemove, wide.size());
            temporaryToRemove[wide.size()] = L'\0';
            SetConsoleCtrlHandler(RemoveOnConsoleEvent, TRUE);
        }
        return;
    }
}

bool ReportFile::Commit() {
    FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)));
    _close(fd_);
    fd_ = -1;
    if (MoveFileExW(WideOf(temporary_).c_str(), WideOf(target_).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error_ = ErrnoOf(GetLastError());
        Remove();
        return false;
    }
    SetConsoleCtrlHandler(RemoveOnConsoleEvent, FALSE);
    temporary_.clear();
    return true;
}

void ReportFile::Remove() noexcept {
    if (fd_ >= 0) {
        _close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        DeleteFileW(WideOf(temporary_).c_str());
        SetConsoleCtrlHandler(RemoveOnConsoleEvent, FALSE);
        temporary_.clear();
    }
}

bool IsSameFile(int fd, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION open{};
    if (!IdentityOf(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), open)) {
        return false;
    }
    const HANDLE named =
        CreateFileW(WideOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = IdentityOf(named, info);
    if (named != INVALID_HANDLE_VALUE) {
        CloseHandle(named);
    }
    return known && info.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
           info.nFileIndexHigh == open.nFileIndexHigh && info.nFileIndexLow == open.nFileIndexLow;
}

bool IsReplaceable(const std::string& path) {
    const HANDLE named =
        CreateFileW(WideOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
    }
    const bool file = GetFileType(named) == FILE_TYPE_DISK &&
                      (GetFileAttributesW(WideOf(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0;
    CloseHandle(named);
    return file;
}
#else
ReportFile::ReportFile(std::string target) : target_(std::move(target)) {
    const HeldSignals held;
    temporary_ = target_ + ".XXXXXX";
    fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        temporary_.clear();
        return;
    }
    // A report that replaces one keeps who may read it, as a payroll's may be private; a new one
    // is as any file the user makes, rather than mkstemp's owner alone.
    struct stat existing {};
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, stat(target_.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666 & ~mask);
    if (temporary_.size() < sizeof temporaryToRemove) {
        temporary_.copy(temporaryToRemove, temporary_.size());
        temporaryToRemove[temporary_.size()] = '\0';
        for (const int signal : kSignals) {
            std::signal(signal, RemoveOnSignal);
        }
    }
}

bool ReportFile::Commit() {
    const bool written = fsync(fd_) == 0 || errno == EINVAL;
    error_ = written ? 0 : errno;
    const bool closed = close(fd_) == 0;
    if (written && !closed) {
        error_ = errno;
    }
    fd_ = -1;
    if (error_ != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
        if (error_ == 0) {
            error_ = errno;
        }
        Remove();
        return false;
    }
    const HeldSignals held;
    for (const int signal : kSignals) {
        std::signal(signal, SIG_DFL);
    }
    temporary_.clear();
    return true;
}

void ReportFile::Remove() noexcept {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        const HeldSignals held;
        for (const int signal : kSignals) {
            std::signal(signal, SIG_DFL);
        }
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool IsSameFile(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool IsReplaceable(const std::string& path) {
    struct stat named {};
    return stat(path.c_str(), &named) != 0 ? errno == ENOENT : S_ISREG(named.st_mode);
}
#endif

ReportFile::~ReportFile() {
    Remove();
}

}  // namespace cli
