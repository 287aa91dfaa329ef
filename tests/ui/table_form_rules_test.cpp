// SPDX-License-Identifier: MIT
// The table form's own rules, on the backend that draws nothing: what it shows as the check goes
// and when it ends (the summary, or why there is none), the report beside the table, the buttons
// that each end leaves and what Enter and Esc press, the opening of the report, and a cancel,
// by the button or by closing the form, that leaves no report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "codepage/utf8.h"
#include "platform/TApplication.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/Unit2.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::u16string& text) {
    return codepage::Utf16ToUtf8(text);
}

// A folder of the test's own, for the tables and their reports.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "table_form_rules-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { fs::remove_all(path_); }

    [[nodiscard]] std::string Write(const std::string& name, const std::string& text) const {
        const fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // The names of the folder's files, sorted.
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    [[nodiscard]] const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

class TableFormRules : public testing::Test {
protected:
    // The program started on `table`, with its table form loaded and its check begun.
    void Open(const std::string& table) {
        auto made = std::make_unique<HeadlessBackend>();
        backend_ = made.get();
        backend_->arguments = {table};
        application_ = std::make_unique<TApplication>(std::move(made));
        Application->CreateForm(form_);
        ASSERT_NE(form_, nullptr);
    }

    // Runs the work that the check hands back, as the message loop would, until it has ended.
    [[nodiscard]] bool Ended() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Of("CloseBut").visible) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            backend_->RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Native& Of(const std::string& name) { return backend_->Of(name); }
    [[nodiscard]] std::string Summary() { return Utf8(Of("SummaryLabel").text); }
    bool Key(Key key) { return Of("Form2").events.KeyDown(key); }

    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<TApplication> application_;
    TForm2* form_ = nullptr;
};

constexpr const char* kPayroll =
    "Όνομα;ΑΦΜ;ΑΜΚΑ;IBAN\n"
    "Α;123456783;01018012342;GR1601101250000000012300695\n"
    "Β;123456784;01018012343;\n"
    "Γ;;01018012342;GR16 0110 1250 0000 0001 2300 696\n";

TEST_F(TableFormRules, ShowsTheTableAtOnceThenTheSummaryAndTheReportBesideIt) {
    const Folder folder;
    const std::string table = folder.Write("payroll.csv", kPayroll);
    Open(table);
    EXPECT_EQ(Utf8(Of("Form2").text), "Έλεγχος πίνακα: payroll.csv");
    EXPECT_EQ(Utf8(Of("TableLabel").text), "Πίνακας: " + table);
    EXPECT_TRUE(Of("CancelBut").visible);
    ASSERT_TRUE(Ended());

    const std::string report = (folder.Path() / "payroll - έλεγχος.xlsx").string();
    EXPECT_EQ(Summary(),
              "Στήλη «ΑΦΜ» (ΑΦΜ): 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 ΚΕΝΟ\n"
              "Στήλη «ΑΜΚΑ» (ΑΜΚΑ): 2 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 ΚΕΝΟ\n"
              "Στήλη «IBAN» (IBAN): 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 ΚΕΝΟ\n\n"
              "Η αναφορά γράφτηκε δίπλα στον πίνακα:\n" +
                  report);
    EXPECT_TRUE(Of("SummaryLabel").visible);
    EXPECT_EQ(Of("SummaryLabel").announced, 1);
    EXPECT_EQ(Of("ProgressBar").position, Of("ProgressBar").max);
    EXPECT_FALSE(Of("CancelBut").visible);
    EXPECT_TRUE(Of("OpenBut").visible);
    EXPECT_EQ(backend_->focused, &Of("OpenBut"));
    EXPECT_TRUE(fs::is_regular_file(report));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"payroll - έλεγχος.xlsx", "payroll.csv"}));

    EXPECT_TRUE(Key(Key::Enter));
    ASSERT_EQ(backend_->opened.size(), 1u);
    EXPECT_EQ(Utf8(backend_->opened[0]), report);
    EXPECT_EQ(backend_->quits, 0);
    EXPECT_TRUE(Key(Key::Escape));
    EXPECT_EQ(backend_->quits, 1);
}

// Where the report cannot be opened, the form says so, keeping the summary with the report's
// path, and screen readers are told of the new text.
TEST_F(TableFormRules, SaysWhyTheReportDidNotOpen) {
    const struct {
        OpenResult result;
        const char* said;  // the summary's last line
    } cases[] = {
        {OpenResult::kNoProgram,
         "Δεν έχει οριστεί πρόγραμμα για τα αρχεία .xlsx· ανοίξτε την αναφορά από τον φάκελό της."},
        {OpenResult::kFailed, "Η αναφορά δεν άνοιξε· ανοίξτε την από τον φάκελό της."},
    };
    for (const auto& [result, said] : cases) {
        const Folder folder;
        Open(folder.Write("payroll.csv", kPayroll));
        ASSERT_TRUE(Ended());
        backend_->openResult = result;
        const std::string summary = Summary();
        const int changes = Of("SummaryLabel").changed;
        EXPECT_TRUE(Key(Key::Enter));
        EXPECT_EQ(Summary(), summary + "\n\n" + said);
        EXPECT_EQ(Of("SummaryLabel").changed, changes + 1);
        application_.reset();
    }
}

// A check that fails shows why, in place of the summary, and leaves only «Κλείσιμο»: Enter opens
// nothing and Esc ends the program.
TEST_F(TableFormRules, ShowsWhyATableCannotBeCheckedAndLeavesOnlyClose) {
    const Folder folder;
    const struct {
        std::string table;
        const char* said;  // a part of what the form says
    } cases[] = {
        {folder.Write("names.csv", "Επώνυμο;Όνομα\nΠαπαδόπουλος;Γιώργος\n"), "«Επώνυμο», «Όνομα»"},
        {(folder.Path() / "missing.csv").string(), "Ο πίνακας δεν μπορεί να διαβαστεί"},
    };
    for (const auto& [table, said] : cases) {
        Open(table);
        ASSERT_TRUE(Ended());
        EXPECT_NE(Summary().find(said), std::string::npos) << Summary();
        EXPECT_TRUE(Of("SummaryLabel").visible);
        EXPECT_FALSE(Of("OpenBut").visible);
        EXPECT_FALSE(Of("CancelBut").visible);
        EXPECT_EQ(backend_->focused, &Of("CloseBut"));
        Key(Key::Enter);
        EXPECT_TRUE(backend_->opened.empty());
        EXPECT_TRUE(Key(Key::Escape));
        EXPECT_EQ(backend_->quits, 1);
        application_.reset();
    }
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"names.csv"}));
}

// However long the summary, the buttons stand below it, and the form grows to hold them.
TEST_F(TableFormRules, KeepsTheButtonsBelowALongSummary) {
    const Folder folder;
    std::string headings = "Στήλη1";
    for (int i = 2; i <= 40; ++i) {
        headings += ";Στήλη" + std::to_string(i);
    }
    Open(folder.Write("wide.csv", headings + "\n"));
    const int designed = Of("Form2").client.height;
    ASSERT_TRUE(Ended());
    const Rect summary = Of("SummaryLabel").bounds;
    const Rect close = Of("CloseBut").bounds;
    EXPECT_GT(summary.size.height, 3 * 14);
    EXPECT_GE(close.at.y, summary.at.y + summary.size.height);
    EXPECT_GE(Of("Form2").client.height, close.at.y + close.size.height);
    EXPECT_GT(Of("Form2").client.height, designed);
}

// A table that is still being written, through a pipe: its check cannot end by itself.
class GrowingTable {
public:
    explicit GrowingTable(const Folder& folder) : path_((folder.Path() / "growing.csv").string()) {
        mkfifo(path_.c_str(), 0600);
        writer_ = std::thread([this] {
            // Opened once the check opens it, unless the check has ended before.
            int fd = -1;
            while ((fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
                if (stop_) {
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            fcntl(fd, F_SETFL, 0);
            std::string rows = "ΑΦΜ;IBAN\n";
            for (int i = 0; i < 1000; ++i) {
                rows += "123456783;GR1601101250000000012300695\n";
            }
            while (write(fd, rows.data(), rows.size()) > 0) {
            }
            close(fd);
        });
    }
    GrowingTable(const GrowingTable&) = delete;
    GrowingTable& operator=(const GrowingTable&) = delete;
    // The writer ends once the check has closed the pipe.
    ~GrowingTable() {
        stop_ = true;
        writer_.join();
    }

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

class Cancels : public TableFormRules {
protected:
    static void SetUpTestSuite() {
        // The writer of a pipe whose reader has closed it gets EPIPE, not the signal's end.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, nullptr);
    }
};

TEST_F(Cancels, ByTheButtonOrEscLeavingNoReport) {
    for (const bool byKey : {false, true}) {
        const Folder folder;
        {
            const GrowingTable table(folder);
            Open(table.Path());
            if (byKey) {
                EXPECT_TRUE(Key(Key::Escape));
            } else {
                backend_->Press(&Of("CancelBut"));
            }
            ASSERT_TRUE(Ended());
            EXPECT_EQ(Summary(), "Ο έλεγχος ακυρώθηκε· δεν γράφτηκε αναφορά.");
            EXPECT_FALSE(Of("OpenBut").visible);
            EXPECT_EQ(backend_->quits, 0);
        }
        EXPECT_EQ(folder.Files(), (std::vector<std::string>{"growing.csv"}));
        application_.reset();
    }
}

TEST_F(Cancels, WhenTheFormClosesDuringTheCheck) {
    const Folder folder;
    {
        const GrowingTable table(folder);
        Open(table.Path());
        application_.reset();
    }
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"growing.csv"}));
}

}  // namespace
