// SPDX-License-Identifier: MIT
// The table mode as the window's table form calls it: where its report goes, the tallies and the
// report of a table, a cancel, and the outcome in Greek.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>

#include <csignal>
#endif

#include "cli/TableCheck.h"
#include "cli/TableReader.h"
#include "cli/Workbook.h"
#include "cli/system_io.h"

namespace {

namespace fs = std::filesystem;
using Status = cli::TableOutcome::Status;

// The UTF-8 `path` as the file system's, and back.
fs::path Path(const std::string& path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A folder of its own for the test `name`, empty: in $TEST_TMPDIR when it is set.
std::string Folder(const std::string& name) {
    const char* const scratch = std::getenv("TEST_TMPDIR");
    const fs::path folder = Path((scratch != nullptr ? scratch : ELEGXOI_SCRATCH) + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return Utf8(folder) + "/";
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(Path(path), std::ios::binary) << bytes;
}

// The names of the files in `folder`, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Path(folder))) {
        names.push_back(Utf8(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
// The handler of each signal, which a check, on a thread of the window's, leaves as it is while
// its report's new file has a name as well (run with no_unnamed_files preloaded).
std::vector<void (*)(int)> SignalHandlers() {
    std::vector<void (*)(int)> handlers;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        handlers.push_back(action.sa_handler);
    }
    return handlers;
}
#endif

// Checks what it is told, and cancels when asked to: after the first Read, or once all is read.
class Watcher final : public cli::TableWatcher {
public:
    enum class Cancel { kNever, kAtOnce, kAfterRead, kAtTheEnd };
    explicit Watcher(Cancel cancel = Cancel::kNever) : cancel_(cancel) {}
    void Read(std::uint64_t done, std::uint64_t total) override {
#ifndef _WIN32
        EXPECT_EQ(SignalHandlers(), handlers_);
#endif
        if (reads == 0 && !madeMeanwhile.empty()) {
            WriteFile(madeMeanwhile, "meanwhile");
        }
        EXPECT_GE(done, last_);
        if (total > 0) {
            EXPECT_LE(done, total);
        }
        last_ = done;
        lastTotal_ = total;
        ++reads;
    }
    bool Cancelled() override {
        return cancel_ == Cancel::kAtOnce || (cancel_ == Cancel::kAfterRead && reads > 0) ||
               (cancel_ == Cancel::kAtTheEnd && reads > 0 && last_ == lastTotal_);
    }

    int reads = 0;
    std::string madeMeanwhile;  // a file made as the check begins, unless empty
    std::uint64_t last_ = 0;
    std::uint64_t lastTotal_ = 0;

private:
    Cancel cancel_;
#ifndef _WIN32
    std::vector<void (*)(int)> handlers_ = SignalHandlers();
#endif
};

// The rows of the report at `path`, read back by the table mode's own workbook reader.
std::vector<std::vector<std::string>> ReportRows(const std::string& path) {
    const int fd = cli::OpenForReading(path);
    EXPECT_GE(fd, 0) << path;
    std::string error;
    std::unique_ptr<cli::Workbook> workbook = cli::Workbook::Open(fd, "", error);
    EXPECT_TRUE(workbook) << error;
    std::string csv;
    char bytes[4096];
    for (long count; workbook && (count = workbook->Read(bytes, sizeof bytes)) > 0;) {
        csv.append(bytes, static_cast<std::size_t>(count));
    }
    cli::CloseFile(fd);
    struct Rows final : cli::TableReader::Handler {
        void CellPart(std::string_view part) override { field += part; }
        void CellEnd(std::size_t, const char*) override {
            rows.back().push_back(field);
            field.clear();
        }
        bool RowEnd(std::size_t) override {
            rows.emplace_back();
            return true;
        }
        std::vector<std::vector<std::string>> rows{1};
        std::string field;
    } rows;
    cli::TableReader reader(';', {}, 1, rows);
    EXPECT_EQ(reader.Read(std::string_view(csv).substr(3)), cli::TableReader::Fault::kNone);
    EXPECT_EQ(reader.Finish(), cli::TableReader::Fault::kNone);
    rows.rows.pop_back();
    return rows.rows;
}

TEST(GreekNumber, GroupsThousandsByFullStops) {
    const struct {
        std::uint64_t n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {1204, "1.204"},
        {99999, "99.999"},
        {999999, "999.999"},
        {1000000, "1.000.000"},
        {18446744073709551615u, "18.446.744.073.709.551.615"},
    };
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(cli::GreekNumber(n), text);
    }
}

TEST(SummaryText, SaysEachOutcomeInGreek) {
    cli::TableOutcome checked;
    checked.columns = {{"Α.Φ.Μ.", cli::Kind::kAfm, 1204, 3, 0},
                       {"IBAN Δικαιούχου", cli::Kind::kIban, 1000000, 0, 12},
                       {"amka", cli::Kind::kAmka, 0, 1, 1}};
    cli::TableOutcome cancelled;
    cancelled.status = Status::kCancelled;
    cli::TableOutcome noHeading;
    noHeading.status = Status::kNoKnownHeading;
    noHeading.headings = {"Όνομα", "", "Ποσό"};
    cli::TableOutcome noHeadings;
    noHeadings.status = Status::kNoKnownHeading;
    noHeadings.headings = {"", ""};
    cli::TableOutcome unreadable;
    unreadable.status = Status::kUnreadable;
    unreadable.detail = "Permission denied";
    cli::TableOutcome unreadableBare;
    unreadableBare.status = Status::kUnreadable;
    cli::TableOutcome password;
    password.status = Status::kPasswordProtected;
    cli::TableOutcome unwritable;
    unwritable.status = Status::kReportUnwritable;
    unwritable.report = "/media/usb/payroll - έλεγχος.xlsx";
    unwritable.detail = "No space left on device";
    const struct {
        const cli::TableOutcome& outcome;
        const char* text;
    } cases[] = {
        {checked,
         "Στήλη «Α.Φ.Μ.» (ΑΦΜ): 1.204 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 ΚΕΝΟ\n"
         "Στήλη «IBAN Δικαιούχου» (IBAN): 1.000.000 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 12 ΚΕΝΟ\n"
         "Στήλη «amka» (ΑΜΚΑ): 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 ΚΕΝΟ"},
        {cancelled, "Ο έλεγχος ακυρώθηκε· δεν γράφτηκε αναφορά."},
        {noHeading,
         "Καμία στήλη του πίνακα δεν έχει επικεφαλίδα ΑΦΜ, ΑΜΚΑ ή IBAN. Οι επικεφαλίδες του "
         "είναι: «Όνομα», «Ποσό»."},
        {noHeadings,
         "Η πρώτη γραμμή του πίνακα δεν έχει επικεφαλίδες: ελέγχονται οι στήλες με επικεφαλίδα "
         "ΑΦΜ, ΑΜΚΑ ή IBAN."},
        {unreadable, "Ο πίνακας δεν μπορεί να διαβαστεί: Permission denied."},
        {unreadableBare, "Ο πίνακας δεν μπορεί να διαβαστεί."},
        {password,
         "Το βιβλίο εργασίας προστατεύεται με κωδικό πρόσβασης: αποθηκεύστε το χωρίς κωδικό ή ως "
         "CSV και ελέγξτε το ξανά."},
        {unwritable,
         "Η αναφορά δεν μπορεί να γραφτεί στο «/media/usb/payroll - έλεγχος.xlsx»: No space left "
         "on device."},
    };
    for (const auto& [outcome, text] : cases) {
        EXPECT_EQ(cli::SummaryText(outcome), text);
    }
}

TEST(ReportPathFor, BesideTheTableUnderTheFirstFreeNumber) {
    const std::string folder = Folder("beside");
    const struct {
        const char* table;
        std::vector<const char*> existing;
        const char* report;
    } cases[] = {
        {"payroll.csv", {}, "payroll - έλεγχος.xlsx"},
        {"payroll.csv", {"payroll - έλεγχος.xlsx"}, "payroll - έλεγχος (2).xlsx"},
        {"payroll.csv",
         {"payroll - έλεγχος.xlsx", "payroll - έλεγχος (2).xlsx"},
         "payroll - έλεγχος (3).xlsx"},
        // Only the name without its ending: the report of the .ods is another's.
        {"payroll.ods", {"payroll.csv - έλεγχος.xlsx"}, "payroll - έλεγχος.xlsx"},
        {"μισθοδοσία 2024.v2.xlsx", {}, "μισθοδοσία 2024.v2 - έλεγχος.xlsx"},
        {"payroll", {}, "payroll - έλεγχος.xlsx"},
        {".payroll", {}, ".payroll - έλεγχος.xlsx"},
    };
    for (const auto& [table, existing, report] : cases) {
        SCOPED_TRACE(table);
        fs::remove_all(Path(folder));
        fs::create_directories(Path(folder));
        for (const char* name : existing) {
            WriteFile(folder + name, "");
        }
        EXPECT_EQ(cli::ReportPathFor(folder + table), folder + report);
    }
}

#ifndef _WIN32
// The Documents folder is the user's, by $HOME and xdg-user-dirs: on Windows the system's own.
TEST(ReportPathFor, InDocumentsWhereTheTablesFolderCannotBeWritten) {
    const std::string root = Folder("documents");
    const std::string home = root + "home";
    const std::string config = root + "config";
    fs::create_directories(Path(home + "/Έγγραφα"));
    fs::create_directories(Path(config));
    fs::create_directories(Path(root + "locked"));
    WriteFile(home + "/Έγγραφα/payroll - έλεγχος.xlsx", "");
    // Root may write any folder; one that is not there is unwritable to all.
    std::vector<std::string> unwritable = {root + "gone/payroll.csv"};
    if (geteuid() != 0) {
        fs::permissions(Path(root + "locked"), fs::perms::owner_read | fs::perms::owner_exec);
        unwritable.push_back(root + "locked/payroll.csv");
    }
    const struct {
        const char* dirs;  // user-dirs.dirs, or null for none
        std::string report;
    } cases[] = {
        {nullptr, home + "/Documents/payroll - έλεγχος.xlsx"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Έγγραφα\"\n",
         home + "/Έγγραφα/payroll - έλεγχος (2).xlsx"},
        {"XDG_DOCUMENTS_DIR=\"/srv/office papers\"\n", "/srv/office papers/payroll - έλεγχος.xlsx"},
    };
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    for (const auto& [dirs, report] : cases) {
        fs::remove(Path(config + "/user-dirs.dirs"));
        if (dirs != nullptr) {
            WriteFile(config + "/user-dirs.dirs", dirs);
        }
        for (const std::string& table : unwritable) {
            SCOPED_TRACE(table);
            EXPECT_EQ(cli::ReportPathFor(table), report);
        }
    }
    // Without $XDG_CONFIG_HOME, in ~/.config.
    unsetenv("XDG_CONFIG_HOME");
    fs::create_directories(Path(home + "/.config"));
    WriteFile(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Έγγραφα\"\n");
    EXPECT_EQ(cli::ReportPathFor(unwritable.front()), home + "/Έγγραφα/payroll - έλεγχος (2).xlsx");
    fs::permissions(Path(root + "locked"), fs::perms::owner_all);
}
#endif

TEST(CheckTableFile, TalliesEachColumnAndWritesTheReport) {
    const std::string folder = Folder("tallies");
    for (const char* fixture : {"payroll-1.csv", "payroll.xlsx"}) {
        SCOPED_TRACE(fixture);
        const std::string table = folder + fixture;
        fs::copy_file(Path(std::string(ELEGXOI_WORKBOOKS) + fixture), Path(table),
                      fs::copy_options::overwrite_existing);
        // A report of an earlier check stays, and so does a file that takes the next name while
        // the table is checked: the report takes the number after.
        const std::string earlier = cli::ReportPathFor(table);
        WriteFile(earlier, "earlier");
        const std::string stem = earlier.substr(0, earlier.size() - 5);
        Watcher watcher;
        watcher.madeMeanwhile = stem + " (2).xlsx";
        // Nothing on the standard streams, which the batch command's findings would take.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const cli::TableOutcome outcome = cli::CheckTableFile(table, watcher);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(outcome.status, Status::kChecked) << outcome.detail;
        ASSERT_EQ(outcome.columns.size(), 3u);
        const struct {
            const char* heading;
            cli::Kind kind;
            std::uint64_t correct, wrong, empty;
        } expected[] = {
            {"Α.Φ.Μ.", cli::Kind::kAfm, 7, 0, 0},
            // One AMKA whose date is not a number counts as wrong.
            {"ΑΜΚΑ", cli::Kind::kAmka, 2, 4, 1},
            {"IBAN", cli::Kind::kIban, 3, 2, 2},
        };
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(outcome.columns[i].heading, expected[i].heading);
            EXPECT_EQ(outcome.columns[i].kind, expected[i].kind);
            EXPECT_EQ(outcome.columns[i].correct, expected[i].correct) << i;
            EXPECT_EQ(outcome.columns[i].wrong, expected[i].wrong) << i;
            EXPECT_EQ(outcome.columns[i].empty, expected[i].empty) << i;
        }
        EXPECT_GT(watcher.reads, 0);
        EXPECT_EQ(watcher.last_, watcher.lastTotal_);
        EXPECT_EQ(outcome.report, stem + " (3).xlsx");
        for (const auto& [name, bytes] :
             {std::pair(earlier, "earlier"), std::pair(watcher.madeMeanwhile, "meanwhile")}) {
            std::ifstream kept(Path(name));
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
        }

        const std::vector<std::vector<std::string>> rows = ReportRows(outcome.report);
        ASSERT_EQ(rows.size(), 10u);
        const std::vector<std::string> headings = {"Επώνυμο",
                                                   "Όνομα",
                                                   "Α.Φ.Μ.",
                                                   "Α.Φ.Μ.: έλεγχος",
                                                   "Α.Φ.Μ.: όπως ελέγχθηκε",
                                                   "Α.Φ.Μ.: αιτία",
                                                   "ΑΜΚΑ",
                                                   "ΑΜΚΑ: έλεγχος",
                                                   "ΑΜΚΑ: όπως ελέγχθηκε",
                                                   "ΑΜΚΑ: αιτία",
                                                   "IBAN",
                                                   "IBAN: έλεγχος",
                                                   "IBAN: όπως ελέγχθηκε",
                                                   "IBAN: αιτία",
                                                   "IBAN: τράπεζα"};
        ASSERT_GE(rows[0].size(), headings.size());
        EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 15), headings);
        // Each verdict column holds as many of each verdict as its tally.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t column = std::size_t{3} + 4 * i;
            std::map<std::string, std::uint64_t> verdicts;
            for (std::size_t row = 1; row < rows.size(); ++row) {
                if (rows[row].size() > column && !rows[row][column].empty()) {
                    const std::string& verdict = rows[row][column];
                    ++verdicts[verdict == "ΣΩΣΤΟ" || verdict == "ΚΕΝΟ" ? verdict : "ΛΑΘΟΣ"];
                }
            }
            EXPECT_EQ(verdicts["ΣΩΣΤΟ"], expected[i].correct) << i;
            EXPECT_EQ(verdicts["ΛΑΘΟΣ"], expected[i].wrong) << i;
            EXPECT_EQ(verdicts["ΚΕΝΟ"], expected[i].empty) << i;
        }
        // --normalise: the AFM typed without its leading zero judged with it.
        EXPECT_EQ(rows[2][2], "94019245");
        EXPECT_EQ(rows[2][3], "ΣΩΣΤΟ");
        EXPECT_EQ(rows[2][4], "094019245");
    }
}

TEST(CheckTableFile, ACancelLeavesNoReportAndNoTemporaryFile) {
    const std::string folder = Folder("cancel");
    // Every AFM wrong: the first block's findings alone would fill the batch command's buffer of
    // standard output, which no library's caller has.
    std::string table = "Όνομα;ΑΦΜ;IBAN\r\n";
    while (table.size() < (std::size_t{8} << 20)) {
        table += "Παπαδόπουλος Γιώργος;123456789;GR16 0110 1250 0000 0001 2300 695\r\n";
    }
    WriteFile(folder + "large.csv", table);
    Watcher watcher(Watcher::Cancel::kAfterRead);
    testing::internal::CaptureStdout();
    const cli::TableOutcome outcome = cli::CheckTableFile(folder + "large.csv", watcher);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(outcome.status, Status::kCancelled);
    EXPECT_EQ(watcher.reads, 1);
    EXPECT_LT(watcher.last_, table.size());
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"large.csv"});
}

TEST(CheckTableFile, ACancelOnceTheTableIsReadLeavesNoReport) {
    const std::string folder = Folder("cancel at the end");
    const std::string table = folder + "payroll.xlsx";
    fs::copy_file(Path(std::string(ELEGXOI_WORKBOOKS) + "payroll.xlsx"), Path(table));
    Watcher watcher(Watcher::Cancel::kAtTheEnd);
    EXPECT_EQ(cli::CheckTableFile(table, watcher).status, Status::kCancelled);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"payroll.xlsx"});
}

// What a workbook holds before its sheet, its shared strings or an .ods's sheets' names, takes
// seconds to read in a large one, and stops at a cancel too.
TEST(CheckTableFile, ACancelStopsTheReadingOfAWorkbookBeforeItsSheet) {
    const std::string folder = Folder("cancel at once");
    for (const char* fixture : {"payroll.xlsx", "payroll.ods"}) {
        SCOPED_TRACE(fixture);
        fs::copy_file(Path(std::string(ELEGXOI_WORKBOOKS) + fixture), Path(folder + fixture));
        Watcher watcher(Watcher::Cancel::kAtOnce);
        EXPECT_EQ(cli::CheckTableFile(folder + fixture, watcher).status, Status::kCancelled);
        EXPECT_EQ(watcher.reads, 0);
    }
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"payroll.ods", "payroll.xlsx"}));
}

TEST(CheckTableFile, SaysWhatIsWrongAndLeavesNoReport) {
    const std::string folder = Folder("faults");
    WriteFile(folder + "names.csv", "Όνομα;Ποσό;Αρ. λογαριασμού\r\nΓιώργος;12;345\r\n");
    // Office's encrypted workbook: a compound file whose first directory sector names its
    // EncryptedPackage stream, in UTF-16.
    std::string encrypted(1536, '\0');
    encrypted.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    encrypted[0x1E] = 9;
    const std::u16string stream = u"EncryptedPackage";
    for (std::size_t i = 0; i < stream.size(); ++i) {
        encrypted[512 + 128 + 2 * i] = static_cast<char>(stream[i]);
    }
    WriteFile(folder + "locked.xlsx", encrypted);
    WriteFile(folder + "binary.csv", std::string("ΑΦΜ\r\n094019\0", 15) + "245\r\n");
    const struct {
        const char* table;
        Status status;
        std::vector<std::string> headings;
        bool detail;
    } cases[] = {
        {"names.csv", Status::kNoKnownHeading, {"Όνομα", "Ποσό", "Αρ. λογαριασμού"}, true},
        {"locked.xlsx", Status::kPasswordProtected, {}, true},
        {"binary.csv", Status::kUnreadable, {}, true},
        {"missing.csv", Status::kUnreadable, {}, true},
    };
    const std::vector<std::string> before = FilesIn(folder);
#ifndef _WIN32
    // Nor a file left open, as libxlsxwriter leaves its rows' file unless its workbook is written.
    const std::size_t open = FilesIn("/proc/self/fd").size();
#endif
    for (const auto& [table, status, headings, detail] : cases) {
        SCOPED_TRACE(table);
        Watcher watcher;
        const cli::TableOutcome outcome = cli::CheckTableFile(folder + table, watcher);
        EXPECT_EQ(outcome.status, status);
        EXPECT_EQ(outcome.headings, headings);
        EXPECT_EQ(!outcome.detail.empty(), detail);
        EXPECT_TRUE(outcome.columns.empty());
        EXPECT_EQ(FilesIn(folder), before);
#ifndef _WIN32
        EXPECT_EQ(FilesIn("/proc/self/fd").size(), open);
#endif
    }
}

}  // namespace
