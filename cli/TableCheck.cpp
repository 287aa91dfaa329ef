// SPDX-License-Identifier: MIT
#include "cli/TableCheck.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/XlsxReport.h"
#include "cli/batch_parts.h"
#include "cli/kinds.h"
#include "cli/system_io.h"
#include "cli/table.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>
#else
#include <unistd.h>

#include <fstream>
#endif

namespace cli {

namespace {

#ifdef _WIN32
constexpr std::string_view kSlashes = "/\\";
constexpr char kSlash = '\\';
#else
constexpr std::string_view kSlashes = "/";
constexpr char kSlash = '/';
#endif

// Where the reports of a table go: their folder, ending in its slash unless it is empty, and the
// table's name without its ending.
struct ReportPlace {
    std::string folder;
    std::string stem;
};

// The name of the report numbered `number`, from 1, in `place`.
std::string NameIn(const ReportPlace& place, unsigned number) {
    // Folder "/data/", stem "payroll" and number 3 give "/data/payroll - έλεγχος (3).xlsx"; number
    // 1 gives "/data/payroll - έλεγχος.xlsx".
    std::string name = place.folder + place.stem + " - έλεγχος";
    if (number > 1) {
        name += " (" + std::to_string(number) + ")";
    }
    return name + ".xlsx";
}

// Whether a file can be made in `folder`, the current one when it is empty.
bool Writable(const std::string& folder) {
#ifdef _WIN32
    // A folder's rights are in its security, which _waccess does not read: a file is made there,
    // and goes as it is closed.
    const std::string probe = folder + ".elegxoi-" + std::to_string(GetCurrentProcessId()) + ".tmp";
    // CREATE_NEW fails rather than touch a file already there, and FILE_FLAG_DELETE_ON_CLOSE
    // removes the probe when it is closed.
    const HANDLE file = CreateFileW(WideOf(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A probe of that name already there means a file could be made in the folder, so it
        // counts as writable.
        return GetLastError() == ERROR_FILE_EXISTS;
    }
    CloseHandle(file);
    return true;
#else
    // Making a file needs the right both to write the folder and to search it.
    return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
#endif
}

// The user's Documents folder, UTF-8.
std::string DocumentsFolder() {
#ifdef _WIN32
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path))) {
        // With -1 as the length, the size counts the closing NUL; pop_back drops it after the
        // second call writes it.
        const int size = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            folder.resize(static_cast<std::size_t>(size));
            WideCharToMultiByte(CP_UTF8, 0, path, -1, folder.data(), size, nullptr, nullptr);
            folder.pop_back();
        }
    }
    // Freed whether the call succeeded or not; CoTaskMemFree takes a null pointer.
    CoTaskMemFree(path);
    return folder;
#else
    const char* const homeVariable = std::getenv("HOME");
    const std::string home = homeVariable != nullptr ? homeVariable : "";
    const char* const config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is used when it is set and not empty, else $HOME/.config. A file that cannot
    // be opened reads as having no lines.
    std::ifstream dirs(
        (config != nullptr && *config != '\0' ? std::string(config) : home + "/.config") +
        "/user-dirs.dirs");
    // As xdg-user-dirs writes it: XDG_DOCUMENTS_DIR="$HOME/Έγγραφα", or an absolute path.
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(dirs, line);) {
        if (!line.starts_with(kKey)) {
            continue;
        }
        std::string folder = line.substr(kKey.size());
        // The quotes around the value are dropped.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
            folder = folder.substr(1, folder.size() - 2);
        }
        if (folder.starts_with("$HOME")) {
            // With HOME=/home/u, "$HOME/Έγγραφα" becomes "/home/u/Έγγραφα".
            folder = home + folder.substr(5);
        }
        // An empty value is passed over, and a later line of the same key may still give the
        // folder.
        if (!folder.empty()) {
            return folder;
        }
    }
    // With no file, or no usable line in it, the folder is $HOME/Documents.
    return home + "/Documents";
#endif
}

ReportPlace PlaceFor(const std::string& table) {
    // For "/data/payroll.csv" the slash is at 5, giving folder "/data/" and name "payroll.csv". A
    // bare name gives an empty folder, the current one.
    const std::size_t slash = table.find_last_of(kSlashes);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    ReportPlace place{table.substr(0, start), table.substr(start)};
    // A name that begins with its only full stop, as ".payroll", has no ending.
    const std::size_t dot = place.stem.rfind('.');
    // "a.b.csv" keeps "a.b"; ".payroll" has its dot at 0 and stays whole.
    if (dot != std::string::npos && dot > 0) {
        place.stem.resize(dot);
    }
    if (!Writable(place.folder)) {
        place.folder = DocumentsFolder();
        // The Documents folder gets a slash so that NameIn can join the stem to it. An empty one
        // stays empty and names the current folder.
        if (!place.folder.empty() && kSlashes.find(place.folder.back()) == std::string::npos) {
            place.folder += kSlash;
        }
    }
    return place;
}

// The number of the first report in `place` that no file has.
unsigned FirstFree(const ReportPlace& place) {
    unsigned number = 1;
    // Counts up from 1 until a name has no file; nothing holds the name until the report is made.
    while (FileExists(NameIn(place, number))) {
        ++number;
    }
    return number;
}

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// ": detail." or ".", the end of a message.
std::string WithDetail(const std::string& detail) {
    return detail.empty() ? "." : ": " + detail + ".";
}

}  // namespace

TableOutcome CheckTableFile(const std::string& table, TableWatcher& watcher) {
    using Status = TableOutcome::Status;
    TableOutcome outcome;
    const int fd = OpenForReading(table);
    if (fd < 0) {
        outcome.status = Status::kUnreadable;
        outcome.detail = std::strerror(errno);
        return outcome;
    }
    const ReportPlace place = PlaceFor(table);
    const unsigned first = FirstFree(place);
    // The report's number n maps to first + n - 1, so its 1 is the free name found here and each
    // later number the next name after it.
    XlsxReport report(
        [place, first](unsigned number) { return NameIn(place, first + number - 1); });
    // A report that cannot be written gives no tallies: the columns go, and the path and reason
    // take their place.
    const auto unwritable = [&outcome, &report] {
        outcome.status = Status::kReportUnwritable;
        outcome.columns.clear();
        outcome.report = report.File().Target();
        outcome.detail = report.Failure();
    };
    // The report failed as it was made; the table is closed before returning.
    if (report.Error() != 0) {
        unwritable();
        CloseFile(fd);
        return outcome;
    }
    Options options;
    options.byHeadings = true;
    options.normalise = true;
    options.files = {table};
    CheckTable(options, fd, report, watcher, outcome);
    CloseFile(fd);
    // Any other status set by CheckTable is returned as it is, with the report left uncommitted.
    if (outcome.status != Status::kChecked) {
        return outcome;
    }
    if (!report.Commit()) {
        unwritable();
        return outcome;
    }
    // A cancel after the last block, while the workbook was written whole (seconds, for a large
    // table, which its library cannot stop), takes the report away.
    if (watcher.Cancelled()) {
        // A report already committed is removed again, and the tallies are dropped with it.
        RemoveFile(report.File().Target());
        outcome.status = Status::kCancelled;
        outcome.columns.clear();
        return outcome;
    }
    outcome.report = report.File().Target();
    return outcome;
}

std::string ReportPathFor(const std::string& table) {
    const ReportPlace place = PlaceFor(table);
    return NameIn(place, FirstFree(place));
}

// For 1204 the digits number 4: at i = 1, (4 - 1) % 3 is 0, so a full stop goes before the 2,
// giving 1.204. For 1000000 it goes in at i = 1 and at i = 4.
std::string GreekNumber(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += '.';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string SummaryText(const TableOutcome& outcome) {
    using Status = TableOutcome::Status;
    switch (outcome.status) {
        case Status::kChecked: {
            std::string text;
            for (const ColumnTally& column : outcome.columns) {
                // Columns are joined by "\n", with none after the last.
                if (!text.empty()) {
                    text += '\n';
                }
                text += "Στήλη " + Quoted(column.heading) + " (" +
                        std::string(FactsOf(column.kind).title) +
                        "): " + GreekNumber(column.correct) + ' ' + std::string(kWellFormed) +
                        ", " + GreekNumber(column.wrong) + ' ' + std::string(kNotWellFormed) +
                        ", " + GreekNumber(column.empty) + ' ' + std::string(kEmpty);
            }
            return text;
        }
        case Status::kCancelled:
            return "Ο έλεγχος ακυρώθηκε· δεν γράφτηκε αναφορά.";
        case Status::kNoKnownHeading: {
            std::string headings;
            for (const std::string& heading : outcome.headings) {
                // Empty headings are left out. When all are empty, the message says that the first
                // line has none.
                if (!heading.empty()) {
                    headings += (headings.empty() ? "" : ", ") + Quoted(heading);
                }
            }
            return headings.empty()
                       ? "Η πρώτη γραμμή του πίνακα δεν έχει επικεφαλίδες: ελέγχονται οι "
                         "στήλες με επικεφαλίδα ΑΦΜ, ΑΜΚΑ ή IBAN."
                       : "Καμία στήλη του πίνακα δεν έχει επικεφαλίδα ΑΦΜ, ΑΜΚΑ ή IBAN. Οι "
                         "επικεφαλίδες του είναι: " +
                             headings + ".";
        }
        case Status::kUnreadable:
            return "Ο πίνακας δεν μπορεί να διαβαστεί" + WithDetail(outcome.detail);
        case Status::kPasswordProtected:
            return "Το βιβλίο εργασίας προστατεύεται με κωδικό πρόσβασης: αποθηκεύστε το χωρίς "
                   "κωδικό ή ως CSV και ελέγξτε το ξανά.";
        case Status::kReportUnwritable:
            return "Η αναφορά δεν μπορεί να γραφτεί στο " + Quoted(outcome.report) +
                   WithDetail(outcome.detail);
    }
    // Reached only by a Status value outside the cases above.
    return {};
}

}  // namespace cli
