// SPDX-License-Identifier: MIT
// Έλεγχος πίνακα (table form): the form TForm2, set up from its description TFORM2.ui, that the
// program opens instead of the main window when it is given a table, as a file manager gives
// it. It checks the table on a second thread, showing the share read, and ends with the summary
// and the report beside the table, which it opens in the user's spreadsheet program.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "cli/TableCheck.h"
#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TLabel.h"
#include "platform/TProgressBar.h"

class TForm2 : public TForm {
public:
    TForm2();
    // Stops the check and waits for its thread, which ends within a tenth of a second.
    ~TForm2() override;

    TLabel* TableLabel = nullptr;
    TProgressBar* ProgressBar = nullptr;
    TLabel* SummaryLabel = nullptr;  // the summary, or why there is none
    TButton* CancelBut = nullptr;
    TButton* OpenBut = nullptr;
    TButton* CloseBut = nullptr;

    // Bound by the description.
    void CancelButClick();
    void OpenButClick();
    void CloseButClick();

    // Starts checking the table that the program was given, its first argument.
    void Loaded() override;

private:
    class Watcher;

    // On the form's thread: `done` of `total` bytes read; the check's end.
    void ShowRead(std::uint64_t done, std::uint64_t total);
    void ShowOutcome(const cli::TableOutcome& outcome);
    // Shows `text` in the summary, the buttons below it.
    void ShowSummary(const std::string& text);

    int buttonsTop_ = 0;  // as designed, at 96 pixels per inch
    std::string table_;
    std::string report_;  // once written
    std::string summary_;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

extern TForm2* Form2;
