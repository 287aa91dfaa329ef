// SPDX-License-Identifier: MIT
#include "cli/ReportFile.h"

#include <cerrno>
#include <cstring>
#include <string_view>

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
#include <cstdio>
#endif

namespace cli {

namespace {

// The longest name of a file in a folder: 255 bytes on Linux, 255 UTF-16 units on Windows,
// which a name of 255 bytes never exceeds.
constexpr std::size_t kLongestName = 255;

#ifdef _WIN32
constexpr std::string_view kSlashes = "/\\";

// The new file's name for the console's handler, which runs on a thread of its own, where the
// new file could not be made to go when its handle closes.
wchar_t temporaryToRemove[32768];

BOOL WINAPI RemoveOnConsoleEvent(DWORD) {
    DeleteFileW(temporaryToRemove);
    return FALSE;
}

// While the new file takes the target's name, Ctrl-C and Ctrl-Break wait for it: ended then,
// the process would leave the file under its temporary name.
BOOL WINAPI HoldOnConsoleEvent(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        default:
            return EIO;
    }
}

// The identity of an open file: its volume and its index on it.
bool IdentityOf(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info) != 0;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// `path` from the root of its drive: ReplaceFileW, under wine, finds no folder for a name alone.
std::wstring FullPathOf(const std::string& path) {
    const std::wstring wide = WideOf(path);
    std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD size =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size == 0 || size >= full.size()) {
        return wide;
    }
    full.resize(size);
    return full;
}

// Whether the open file goes when its last handle closes, the process's end included.
bool SetDeletedOnClose(HANDLE file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}
#else
constexpr std::string_view kSlashes = "/";

// The named new file, for the signal handler, which may not allocate.
char temporaryToRemove[4096];
// The disposition of each signal before the handler took its place, and whether it did.
struct sigaction dispositionBefore[NSIG];
bool handled[NSIG];

// The signals that end the process unless caught; SIGKILL and SIGSTOP cannot be.
bool EndsTheProcess(int signal) {
    switch (signal) {
        case SIGKILL:
        case SIGSTOP:
        case SIGCHLD:
        case SIGCONT:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:
        case SIGURG:
        case SIGWINCH:
            return false;
        default:
            return true;
    }
}

void RemoveOnSignal(int signal) {
    unlink(temporaryToRemove);
    // Raised again under the disposition it had, it ends the process as it would have; it is
    // delivered once the handler returns, the signals being held back until then.
    sigaction(signal, &dispositionBefore[signal], nullptr);
    raise(signal);
}

// Puts RemoveOnSignal in place for every signal that would end the process, but those that the
// caller ignores, which stay ignored.
void HandleSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveOnSignal;
    sigfillset(&action.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction before {};
        // Some numbers are the C library's own, which refuses them.
        if (!EndsTheProcess(signal) || sigaction(signal, nullptr, &before) != 0 ||
            ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN)) {
            continue;
        }
        dispositionBefore[signal] = before;
        handled[signal] = sigaction(signal, &action, nullptr) == 0;
    }
}

void RestoreSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (handled[signal]) {
            sigaction(signal, &dispositionBefore[signal], nullptr);
            handled[signal] = false;
        }
    }
}

// The folder of `path`, for a file without a name there.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The name by which this process reaches the open file `fd`.
std::string ProcessPathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}
#endif

// ".PROCESS-ATTEMPT": a suffix that no other run takes at the same time.
std::string UniqueSuffix(unsigned long process, unsigned attempt) {
    std::string suffix(1, '.');
    suffix += std::to_string(process);
    suffix += '-';
    suffix += std::to_string(attempt);
    return suffix;
}

}  // namespace

std::string TemporaryName(const std::string& target, std::string_view suffix) {
    const std::size_t slash = target.find_last_of(kSlashes);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (target.size() - start + suffix.size() <= kLongestName) {
        return target + std::string(suffix);
    }
    // Cut before a UTF-8 sequence rather than inside it.
    std::size_t kept = kLongestName - suffix.size();
    while (kept > 0 && (static_cast<unsigned char>(target[start + kept]) & 0xC0) == 0x80) {
        --kept;
    }
    return target.substr(0, start + kept) + std::string(suffix);
}

ReportFile::ReportFile(std::string target) : target_(std::move(target)) {
    Create();
}

ReportFile::ReportFile(Names names) : names_(std::move(names)), target_(names_(1)) {
    Create();
}

#ifdef _WIN32
void ReportFile::Create() {
    for (unsigned attempt = 0;; ++attempt) {
        temporary_ = TemporaryName(target_, UniqueSuffix(GetCurrentProcessId(), attempt) + ".tmp");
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
        if (!SetDeletedOnClose(file, true) && Guarded() &&
            wide.size() < std::size(temporaryToRemove)) {
            wide.copy(temporaryToRemove, wide.size());
            temporaryToRemove[wide.size()] = L'\0';
            SetConsoleCtrlHandler(RemoveOnConsoleEvent, TRUE);
        }
        return;
    }
}

bool ReportFile::Commit() {
    const HANDLE file = HandleOf(fd_);
    if (FlushFileBuffers(file) == 0 || !SetDeletedOnClose(file, false)) {
        error_ = ErrnoOf(GetLastError());
        Remove();
        return false;
    }
    if (Guarded()) {
        SetConsoleCtrlHandler(HoldOnConsoleEvent, TRUE);
    }
    _close(fd_);
    fd_ = -1;
    const bool replaced = TakeName();
    if (replaced) {
        temporary_.clear();
    } else {
        error_ = ErrnoOf(GetLastError());
    }
    Remove();
    if (Guarded()) {
        SetConsoleCtrlHandler(HoldOnConsoleEvent, FALSE);
    }
    return replaced;
}

bool ReportFile::TakeName() {
    const std::wstring temporary = FullPathOf(temporary_);
    if (names_) {
        // Without MOVEFILE_REPLACE_EXISTING, a name that a file has meanwhile is refused.
        for (unsigned number = 2;; ++number) {
            if (MoveFileExW(temporary.c_str(), FullPathOf(target_).c_str(),
                            MOVEFILE_WRITE_THROUGH) != 0) {
                return true;
            }
            if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) {
                return false;
            }
            target_ = names_(number);
        }
    }
    const std::wstring target = FullPathOf(target_);
    // ReplaceFileW keeps the replaced file's security, owner and attributes, as MoveFileExW,
    // which gives the new file those of its folder, would not.
    return GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES
               ? MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0
               : ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
}

std::string ReportFile::WritableName() const {
    return {};
}

void ReportFile::Remove() noexcept {
    if (fd_ >= 0) {
        _close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        DeleteFileW(WideOf(temporary_).c_str());
        if (Guarded()) {
            SetConsoleCtrlHandler(RemoveOnConsoleEvent, FALSE);
        }
        temporary_.clear();
    }
}

bool IsSameFile(int fd, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION open{};
    if (!IdentityOf(HandleOf(fd), open)) {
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

Replacing WhetherReplaceable(const std::string& path) {
    const std::wstring wide = WideOf(path);
    // Of the name itself: a link is not followed.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            return Replacing::kLink;
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return Replacing::kNotAFile;
        }
    }
    const HANDLE named =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        // A new name; should it be wrong, making the file says how.
        return Replacing::kAllowed;
    }
    const bool file = GetFileType(named) == FILE_TYPE_DISK;
    CloseHandle(named);
    if (!file) {
        return Replacing::kNotAFile;
    }
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0
               ? Replacing::kReadOnly
               : Replacing::kAllowed;
}
#else
void ReportFile::Create() {
    struct stat existing {};
    const bool replaces = Guarded() && lstat(target_.c_str(), &existing) == 0;
    // Without a name until complete; reached by its name in /proc to be given one. A library's
    // report is made under the umask, which is not read here by setting it, as the caller's other
    // threads may be making files; it is mkostemp's 0600 where the file has a name.
    fd_ =
        open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Guarded() ? 0600 : 0666);
    if (fd_ >= 0 && access(ProcessPathOf(fd_).c_str(), F_OK) != 0) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        const HeldSignals held;
        temporary_ = TemporaryName(target_, ".XXXXXX");
        fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            temporary_.clear();
            return;
        }
        if (Guarded() && temporary_.size() < sizeof temporaryToRemove) {
            temporary_.copy(temporaryToRemove, temporary_.size());
            temporaryToRemove[temporary_.size()] = '\0';
            HandleSignals();
        }
    }
    if (!Guarded()) {
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    // A report that replaces one keeps who may read it, as a payroll's may be private, but never
    // a set-user-ID or set-group-ID bit; a new one is as any file the user makes.
    const mode_t mode = replaces ? existing.st_mode & 0777 : 0666 & ~mask;
    struct stat made {};
    if (replaces && fstat(fd_, &made) == 0 &&
        (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
        fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
        // Only root gives a file to another user; a user may give it a group of their own.
        ownerKept_ = made.st_uid == existing.st_uid;
        groupKept_ = made.st_gid == existing.st_gid ||
                     fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) == 0;
    }
    fchmod(fd_, groupKept_ ? mode : mode & ~mode_t{070});
}

bool ReportFile::Commit() {
    error_ = fsync(fd_) == 0 || errno == EINVAL ? 0 : errno;
    const HeldSignals held;
    // The unnamed file takes a temporary name, then the target's.
    for (unsigned attempt = 0; error_ == 0 && temporary_.empty(); ++attempt) {
        const std::string name =
            TemporaryName(target_, UniqueSuffix(static_cast<unsigned long>(getpid()), attempt));
        if (linkat(AT_FDCWD, ProcessPathOf(fd_).c_str(), AT_FDCWD, name.c_str(),
                   AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
        } else if (errno != EEXIST) {
            error_ = errno;
        }
    }
    if (close(fd_) != 0 && error_ == 0) {
        error_ = errno;
    }
    fd_ = -1;
    if (error_ == 0 && !TakeName()) {
        error_ = errno;
    }
    if (error_ != 0) {
        Remove();
        return false;
    }
    if (Guarded()) {
        RestoreSignals();
    }
    temporary_.clear();
    return true;
}

bool ReportFile::TakeName() {
    if (!names_) {
        return rename(temporary_.c_str(), target_.c_str()) == 0;
    }
    for (unsigned number = 2;; ++number) {
        if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) ==
            0) {
            return true;
        }
        // A file system without the flag: a second name, which link() never takes from a file.
        if ((errno == EINVAL || errno == ENOSYS) &&
            link(temporary_.c_str(), target_.c_str()) == 0) {
            unlink(temporary_.c_str());
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
        target_ = names_(number);
    }
}

std::string ReportFile::WritableName() const {
    return temporary_.empty() ? ProcessPathOf(fd_) : temporary_;
}

void ReportFile::Remove() noexcept {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    const HeldSignals held;
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
    if (Guarded()) {
        RestoreSignals();
    }
}

bool IsSameFile(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

Replacing WhetherReplaceable(const std::string& path) {
    struct stat named {};
    if (lstat(path.c_str(), &named) != 0) {
        // A new name; should it be wrong, making the file says how.
        return Replacing::kAllowed;
    }
    if (S_ISLNK(named.st_mode)) {
        return Replacing::kLink;
    }
    if (!S_ISREG(named.st_mode)) {
        return Replacing::kNotAFile;
    }
    // As cp without -f, and for root too, whom access() lets write anything.
    return access(path.c_str(), W_OK) != 0 || (named.st_mode & 0222) == 0 ? Replacing::kReadOnly
                                                                          : Replacing::kAllowed;
}
#endif

ReportFile::~ReportFile() {
    Remove();
}

}  // namespace cli
