// SPDX-License-Identifier: MIT
#include "ui/Unit2.h"

#include <algorithm>
#include <string_view>

#include "cli/translation.h"
#include "platform/TApplication.h"
#include "ui/TFORM2.h"

TForm2* Form2 = nullptr;

namespace {

// The folder part of a path, separators as either system writes them.
std::string_view Folder(std::string_view path) {
    // For example, "a/b/t.xlsx" gives "a/b". A bare name gives an empty view, so two bare names
    // count as the same folder.
    const std::size_t end = path.find_last_of("/\\");
    return end == std::string_view::npos ? std::string_view{} : path.substr(0, end);
}

// For example, "C:\\x\\t.xlsx" gives "t.xlsx". A path with no separator is returned whole.
std::string_view FileName(std::string_view path) {
    const std::size_t end = path.find_last_of("/\\");
    return end == std::string_view::npos ? path : path.substr(end + 1);
}

// Between the summary and the buttons, and below them.
constexpr int kGap = 16;

// The product is formed in 64 bits so it cannot overflow int before the division truncates. For
// example, 60 × 96 / 144 = 40.
int MulDiv(int value, int by, int over) {
    return static_cast<int>(static_cast<long long>(value) * by / over);
}

}  // namespace

// Tells the form, through the application's queue, what the checking thread reads.
class TForm2::Watcher final : public cli::TableWatcher {
public:
    explicit Watcher(TForm2& form) : form_(form) {}

    // Runs on the checking thread. The queued call captures the form and the two counts, not the
    // watcher, which is gone once the check returns.
    void Read(std::uint64_t done, std::uint64_t total) override {
        TForm2& form = form_;
        Application->Queue([&form, done, total] { form.ShowRead(done, total); });
    }

    // The flag is polled alone, with no other data passed with it, so a relaxed load is enough.
    bool Cancelled() override { return form_.cancelled_.load(std::memory_order_relaxed); }

private:
    TForm2& form_;
};

TForm2::TForm2() {
    form_description::SetUp(*this);
    // Taken before any summary moves the buttons. It is the highest top that ShowSummary gives
    // them.
    buttonsTop_ = CloseBut->Bounds().at.y;
}

TForm2::~TForm2() {
    // Set before joining, so a check still running stops instead of reading the whole table first.
    cancelled_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void TForm2::Loaded() {
    TForm::Loaded();
    // The report's reasons in the user's language, as the batch command gives them.
    cli::StartTranslation();
    // The entry point creates this form only when ParamCount() > 0, so argument 1 exists.
    table_ = Application->ParamStr(1);
    SetCaptionUtf8("Έλεγχος πίνακα: " + std::string(FileName(table_)));
    TableLabel->SetCaptionUtf8("Πίνακας: " + table_);
    // table_ is set before the thread starts and is not changed afterwards. The outcome is moved
    // into a queued call, so ShowOutcome runs on the form's thread.
    worker_ = std::thread([this] {
        Watcher watcher(*this);
        cli::TableOutcome outcome = cli::CheckTableFile(table_, watcher);
        Application->Queue([this, outcome = std::move(outcome)] { ShowOutcome(outcome); });
    });
}

void TForm2::ShowRead(std::uint64_t done, std::uint64_t total) {
    if (total > 0) {
        // Multiplying before dividing keeps precision. For example, 512 of 2048 bytes with Max 100
        // gives 25.
        ProgressBar->SetPosition(static_cast<int>(done * ProgressBar->Max() / total));
    }
}

void TForm2::ShowOutcome(const cli::TableOutcome& outcome) {
    CancelBut->Hide();
    summary_ = cli::SummaryText(outcome);
    // Only a checked outcome fills the bar and gets a report path and the Open button. Other
    // statuses show only their summary.
    if (outcome.status == cli::TableOutcome::Status::kChecked) {
        ProgressBar->SetPosition(ProgressBar->Max());
        report_ = outcome.report;
        summary_ += Folder(report_) == Folder(table_)
                        ? "\n\nΗ αναφορά γράφτηκε δίπλα στον πίνακα:\n"
                        : "\n\nΟ φάκελος του πίνακα δεν δέχεται αρχεία· η αναφορά γράφτηκε "
                          "στα Έγγραφα:\n";
        summary_ += report_;
        OpenBut->Show();
    }
    CloseBut->Show();
    ShowSummary(summary_);
    (report_.empty() ? CloseBut : OpenBut)->SetFocus();
}

void TForm2::ShowSummary(const std::string& text) {
    SummaryLabel->SetCaptionUtf8(text);
    SummaryLabel->Show();
    // The buttons go below the summary, and the form grows with it: a table of many columns,
    // or of many headings none known, has a long one.
    const Rect label = SummaryLabel->Bounds();
    // Brings the measured height to kDesignDpi so it can be compared with buttonsTop_. For
    // example, 60 pixels at 144 dpi become 40.
    const int height = MulDiv(SummaryLabel->TextSize().height, kDesignDpi, Dpi());
    // A short summary leaves the buttons where they were designed.
    const int top = std::max(buttonsTop_, label.at.y + height + kGap);
    for (TButton* button : {OpenBut, CloseBut}) {
        const Rect bounds = button->Bounds();
        button->SetBounds(bounds.at.x, top, bounds.size.width, bounds.size.height);
    }
    // The client area ends one gap below the buttons.
    SetClientSize(ClientSize().width, top + CloseBut->Bounds().size.height + kGap);
}

void TForm2::CancelButClick() {
    cancelled_ = true;
}

void TForm2::OpenButClick() {
    // Each hint is appended to summary_ itself, so repeated clicks replace the hint rather than
    // stacking it.
    switch (Application->OpenDocument(report_)) {
        case OpenResult::kOpened:
            return;
        case OpenResult::kNoProgram:
            SummaryLabel->SetCaptionUtf8(summary_ +
                                         "\n\nΔεν έχει οριστεί πρόγραμμα για τα αρχεία .xlsx· "
                                         "ανοίξτε την αναφορά από τον φάκελό της.");
            return;
        case OpenResult::kFailed:
            SummaryLabel->SetCaptionUtf8(
                summary_ + "\n\nΗ αναφορά δεν άνοιξε· ανοίξτε την από τον φάκελό της.");
            return;
    }
}

void TForm2::CloseButClick() {
    Application->Terminate();
}
