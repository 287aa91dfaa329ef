// SPDX-License-Identifier: MIT
#include "cli/XlsxReport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "cli/batch_parts.h"
#include "cli/sniff.h"
#include "cli/translation.h"
#include "codepage/utf8.h"
#include "codepage/windows1253.h"

#ifdef _WIN32
#include <windows.h>

#include "cli/system_io.h"
#else
#include <unistd.h>
#endif

namespace cli {

namespace {

// The widths of a column, in characters of the default font: its texts' widest, within bounds
// that keep a column of one digit readable and one of long notes from hiding the rest.
constexpr double kNarrowest = 6;
constexpr double kWidest = 60;
// Beside a heading: its filter's button.
constexpr double kFilterButton = 3;

// The characters of the UTF-8 `text`.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// `text` with each byte that begins no well-formed UTF-8 character as U+FFFD, which a workbook
// can hold.
std::string WellFormed(std::string_view text) {
    std::string formed;
    while (!text.empty()) {
        const std::size_t length = codepage::WellFormedLength(text);
        formed += length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(0, length);
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return formed;
}

// The folder of `path`, where libxlsxwriter keeps the rows until the workbook is written.
std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

#ifdef _WIN32
// The UTF-8 of a name that Windows gives in UTF-16.
std::string Utf8Of(const std::wstring& wide) {
    std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    text.resize(text.empty() ? 0 : text.size() - 1);
    return text;
}

// A folder for the files of libxlsxwriter and minizip, which open them by their names in the ANSI
// code page, where a Greek name (or any but ASCII) is not what it is in UTF-8: `folder` if its
// name is ASCII, else its short (8.3) name if that is, else the user's temporary folder's, else
// `folder`, for the workbook's making to fail.
std::string AnsiFolder(const std::string& folder) {
    if (IsAscii(folder)) {
        return folder;
    }
    wchar_t temporary[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temporary);
    for (const std::wstring& wide : {WideOf(folder), std::wstring(temporary)}) {
        std::wstring shortName(GetShortPathNameW(wide.c_str(), nullptr, 0), L'\0');
        const DWORD size =
            GetShortPathNameW(wide.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
        if (size > 0 && size < shortName.size()) {
            shortName.resize(size);
            const std::string name = Utf8Of(shortName);
            if (IsAscii(name)) {
                return name;
            }
        }
    }
    return folder;
}

// Set once the workbook written beside the report goes when it is closed.
HANDLE nameless = nullptr;

// Ctrl-C, or the console's closing, ends the process once the workbook has no name.
BOOL WINAPI WaitUntilNameless(DWORD) {
    WaitForSingleObject(nameless, INFINITE);
    return FALSE;
}
#endif

}  // namespace

bool NamesWorkbook(std::string_view name) {
    constexpr std::string_view kEnding = ".xlsx";
    return name.size() >= kEnding.size() &&
           std::equal(
               kEnding.begin(), kEnding.end(), name.end() - kEnding.size(),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

XlsxReport::XlsxReport(std::string target) : file_(std::move(target)) {
    Start();
}

XlsxReport::XlsxReport(ReportFile::Names names) : file_(std::move(names)), silent_(true) {
    Start();
}

void XlsxReport::Start() {
    folder_ = FolderOf(file_.Target());
    if (file_.Error() != 0) {
        return;
    }
#ifdef _WIN32
    std::string suffix(1, '.');
    suffix += std::to_string(GetCurrentProcessId());
    suffix += ".xlsx";
    if (IsAscii(file_.Target())) {
        written_ = TemporaryName(file_.Target(), suffix);
    } else {
        folder_ = AnsiFolder(folder_);
        written_ = folder_ + "\\elegxoi" + suffix;
    }
#else
    written_ = file_.WritableName();
#endif
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder_.data();
    {
#ifndef _WIN32
        // libxlsxwriter's files have a name from their making to their removal.
        const HeldSignals held;
#endif
        errno = 0;
        workbook_ = workbook_new_opt(written_.c_str(), &options);
        sheet_ = workbook_ != nullptr ? workbook_add_worksheet(workbook_, nullptr) : nullptr;
        if (sheet_ == nullptr) {
            error_ = errno != 0 ? errno : EIO;
            return;
        }
    }
    heading_ = workbook_add_format(workbook_);
    format_set_bold(heading_);
    // Excel's own colours for "bad" and "neutral".
    notWellFormed_ = workbook_add_format(workbook_);
    format_set_bg_color(notWellFormed_, 0xFFC7CE);
    format_set_font_color(notWellFormed_, 0x9C0006);
    empty_ = workbook_add_format(workbook_);
    format_set_bg_color(empty_, 0xFFEB9C);
    format_set_font_color(empty_, 0x9C5700);
    // The columns' own format, so that a number typed into the report stays as typed.
    text_ = workbook_add_format(workbook_);
    format_set_num_format(text_, "@");
}

XlsxReport::~XlsxReport() {
    if (workbook_ != nullptr) {
        // The rows' file, which only workbook_close() closes: kept open, it would stay for as long
        // as the process, a window's that checks one table after another.
        if (sheet_ != nullptr && sheet_->optimize_tmpfile != nullptr) {
            fclose(sheet_->optimize_tmpfile);
            sheet_->optimize_tmpfile = nullptr;
        }
        lxw_workbook_free(workbook_);
    }
}

void XlsxReport::SetFormat(char separator, bool utf8) noexcept {
    separator_ = separator;
    utf8_ = utf8;
    reader_.emplace(separator, std::span<const int>(), 1,
                    static_cast<TableReader::Handler&>(*this));
}

void XlsxReport::Write(std::string_view bytes) {
    if (started_) {
        Feed(bytes, true);
    }
}

void XlsxReport::StartBlock(std::string_view block) noexcept {
    started_ = true;
    echoed_ = block.data();
    blockEnd_ = block.data() + block.size();
}

void XlsxReport::AfterCell(const char* end, std::string_view fields) {
    if (end != nullptr) {
        Feed({echoed_, static_cast<std::size_t>(end - echoed_)}, false);
        echoed_ = end;
    }
    Feed(fields, true);
}

void XlsxReport::EndBlock() {
    Feed({echoed_, static_cast<std::size_t>(blockEnd_ - echoed_)}, false);
    echoed_ = blockEnd_;
}

std::string XlsxReport::Field(std::string_view text) const {
    std::string field(1, separator_);
    field += '"';
    for (const char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
}

void XlsxReport::Feed(std::string_view bytes, bool added) {
    if (sheet_ == nullptr || bytes.empty()) {
        return;
    }
    adding_ = added;
    // The table's own faults are the table reader's to tell, on the same bytes.
    if (utf8_ || added || IsAscii(bytes)) {
        static_cast<void>(reader_->Read(bytes));
    } else {
        static_cast<void>(reader_->Read(codepage::Windows1253ToUtf8(bytes)));
    }
}

void XlsxReport::CellPart(std::string_view bytes) {
    // Bytes enough for the most characters, whatever their length.
    const std::size_t room = 4 * kMostCellCharacters - cell_.size();
    if (bytes.size() > room) {
        cellCut_ = true;
        bytes = bytes.substr(0, room);
    }
    cell_ += bytes;
}

void XlsxReport::CellEnd(std::size_t, const char* end) {
    // A field is new when the separator before it was given as new.
    const bool added = nextAdded_;
    nextAdded_ = adding_ && end != nullptr;
    WriteCell(added);
    lastAdded_ = added;
    cell_.clear();
    cellCut_ = false;
    ++column_;
}

bool XlsxReport::RowEnd(std::size_t) {
    ++row_;
    column_ = 0;
    nextAdded_ = false;
    lastAdded_ = false;
    return true;
}

void XlsxReport::Warn(std::string_view what) const {
    if (!silent_) {
        WriteError(ForStandardError(file_.Target()) + ": " + std::string(what));
    }
}

void XlsxReport::WriteCell(bool added) {
    if (row_ >= LXW_ROW_MAX || column_ >= LXW_COL_MAX) {
        sheetFull_ = sheetFull_ || !cell_.empty();
        return;
    }
    const auto row = static_cast<lxw_row_t>(row_);
    const auto column = static_cast<lxw_col_t>(column_);
    if (column_ >= widths_.size()) {
        widths_.resize(column_ + 1, 0);
        verdicts_.resize(column_ + 1, false);
    }
    // The first of the fields added after a checked column's heading heads its verdicts.
    if (row_ == 0 && added && !lastAdded_) {
        verdicts_[column_] = true;
    }
    if (cell_.empty()) {
        return;
    }
    std::string text = IsUtf8(cell_) ? std::move(cell_) : WellFormed(cell_);
    std::size_t characters = Characters(text);
    if (cellCut_ || characters > kMostCellCharacters) {
        std::size_t kept = 0;
        for (std::size_t seen = 0; kept < text.size(); ++kept) {
            if ((text[kept] & 0xC0) != 0x80 && seen++ == kMostCellCharacters) {
                break;
            }
        }
        text.resize(kept);
        characters = kMostCellCharacters;
        char name[LXW_MAX_CELL_NAME_LENGTH];
        lxw_rowcol_to_cell(name, row, column);
        Warn(Substituted(_("warning: cell %s holds more than 32767 characters, more than a "
                           "workbook's cell can: the report keeps its first 32767"),
                         name));
    }
    lxw_format* format = nullptr;
    if (row_ == 0) {
        format = heading_;
    } else if (verdicts_[column_] && text != kWellFormed) {
        format = text == kEmpty ? empty_ : notWellFormed_;
    }
    worksheet_write_string(sheet_, row, column, text.c_str(), format);
    widths_[column_] = std::max(widths_[column_],
                                static_cast<double>(characters) + (row_ == 0 ? kFilterButton : 0));
}

bool XlsxReport::Close() {
    worksheet_freeze_panes(sheet_, 1, 0);
    const std::size_t columns = std::max<std::size_t>(widths_.size(), 1);
    worksheet_autofilter(sheet_, 0, 0, static_cast<lxw_row_t>(std::max<std::size_t>(row_, 1) - 1),
                         static_cast<lxw_col_t>(columns - 1));
    for (std::size_t column = 0; column < widths_.size(); ++column) {
        const auto at = static_cast<lxw_col_t>(column);
        worksheet_set_column(sheet_, at, at, std::clamp(widths_[column] + 1, kNarrowest, kWidest),
                             text_);
    }
    // The green mark of a number stored as text would be on nearly every cell.
    worksheet_ignore_errors(sheet_, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576");
    lxw_workbook* const workbook = workbook_;
    workbook_ = nullptr;
#ifdef _WIN32
    // A library's caller keeps its console's handlers, and its other threads.
    const bool guarded = file_.Guarded();
    if (guarded) {
        nameless = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        SetConsoleCtrlHandler(WaitUntilNameless, TRUE);
    }
#endif
    {
#ifndef _WIN32
        // As in the constructor, for the files of the workbook's parts; a signal waits for the
        // workbook to be written.
        const HeldSignals held;
#endif
        errno = 0;
        if (workbook_close(workbook) != LXW_NO_ERROR) {
            error_ = errno != 0 ? errno : EIO;
        }
    }
#ifdef _WIN32
    const std::wstring wide = WideOf(written_);
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | DELETE, FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (guarded) {
        SetEvent(nameless);
    }
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(wide.c_str());
        error_ = error_ != 0 ? error_ : EIO;
    } else {
        char bytes[1 << 16];
        DWORD count = 0;
        while (error_ == 0 && ReadFile(file, bytes, sizeof bytes, &count, nullptr) != 0 &&
               count > 0) {
            for (DWORD done = 0; error_ == 0 && done < count;) {
                const long wrote = WriteBytes(file_.Descriptor(), bytes + done, count - done);
                if (wrote < 0) {
                    error_ = errno;
                } else {
                    done += static_cast<DWORD>(wrote);
                }
            }
        }
        CloseHandle(file);
    }
    if (guarded) {
        SetConsoleCtrlHandler(WaitUntilNameless, FALSE);
        CloseHandle(nameless);
        nameless = nullptr;
    }
#endif
    return error_ == 0;
}

std::string XlsxReport::Failure() const {
    return sheetFull_ ? _("a workbook's sheet holds at most 1048576 rows and 16384 columns: "
                          "write the report of this table as CSV")
                      : ReportSink::Failure();
}

bool XlsxReport::Commit() {
    if (sheet_ == nullptr || Error() != 0) {
        return false;
    }
    static_cast<void>(reader_->Finish());
    if (sheetFull_) {
        error_ = EFBIG;
        return false;
    }
    // libxlsxwriter does not check its writes of the rows, which a full disk or a limit on a
    // file's size would cut.
    errno = 0;
    if (fflush(sheet_->optimize_tmpfile) != 0 || ferror(sheet_->optimize_tmpfile) != 0) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return Close() && file_.Commit();
}

}  // namespace cli
