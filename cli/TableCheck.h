// SPDX-License-Identifier: MIT
// The table mode as a library, for the window's table form: one table checked with its columns
// found by their headings, as `elegxoi-check --normalise TABLE` checks it, into an .xlsx report
// beside it, with its progress told and a way to stop it, and the outcome in Greek.
//
//   class Watcher final : public cli::TableWatcher { ... };
//   const cli::TableOutcome outcome = cli::CheckTableFile("/home/eleni/payroll.csv", watcher);
//   cli::SummaryText(outcome);  // "Στήλη «ΑΦΜ» (ΑΦΜ): 1.204 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 ΚΕΝΟ"
//   outcome.report;             // "/home/eleni/payroll - έλεγχος.xlsx"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace cli {

// What a check of one table tells its caller as it goes; called on the checking thread.
class TableWatcher {
public:
    // `done` of `total` bytes of the input have been read (total 0 when unknown). Called at
    // most about every 50 ms and at the end.
    virtual void Read(std::uint64_t done, std::uint64_t total) = 0;
    // Polled between the blocks that the table is read in (256 KiB of its text), so that a cancel
    // is obeyed within 0.1 s on a large table, and once the report is written, which takes it
    // away; true stops the check.
    [[nodiscard]] virtual bool Cancelled() = 0;

protected:
    ~TableWatcher() = default;
};

struct ColumnTally {
    std::string heading;  // UTF-8, as the table has it
    Kind kind;            // as found by its heading
    // ΣΩΣΤΟ, ΛΑΘΟΣ and ΚΕΝΟ cells; `wrong` holds too the cells that could not be judged (an
    // AMKA whose date is not a number) and those that a short row lacks.
    std::uint64_t correct = 0, wrong = 0, empty = 0;
};

struct TableOutcome {
    enum class Status {
        kChecked,
        kCancelled,
        kNoKnownHeading,
        kUnreadable,
        kPasswordProtected,
        kReportUnwritable
    };
    Status status = Status::kChecked;
    std::vector<ColumnTally> columns;   // for kChecked, in the table's order
    std::vector<std::string> headings;  // for kNoKnownHeading: the table's headings, UTF-8
    // For kChecked: the report's path, UTF-8; for kReportUnwritable: where it was to go.
    std::string report;
    // For kUnreadable: the system's reason, or what the batch command says of the table (in the
    // language that the caller's gettext gives); for kReportUnwritable: the system's reason.
    std::string detail;
};

// Checks the table at `table` (UTF-8 path; CSV, .xlsx or .ods, found as the batch command finds
// it) with its columns found by their headings and --normalise on, and writes the .xlsx report
// at ReportPathFor(table), or at the next free number should that name be taken meanwhile.
// Writes nothing on standard output or standard error. A cancelled or failed check leaves no
// report and no temporary file. Safe to run on a second thread: it installs no handler of
// signals or console events and touches no state but its own.
[[nodiscard]] TableOutcome CheckTableFile(const std::string& table, TableWatcher& watcher);

// Where the report of `table` goes: beside it as "NAME - έλεγχος.xlsx" (NAME = the table's name
// without its ending), or when that exists "NAME - έλεγχος (2).xlsx", (3)…; when the table's
// folder cannot be written, the same name in the user's Documents folder. UTF-8.
[[nodiscard]] std::string ReportPathFor(const std::string& table);

// The outcome in Greek, UTF-8, as the form shows it: for kChecked one line per column, "Στήλη
// «ΑΦΜ» (ΑΦΜ): 1.204 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 ΚΕΝΟ", joined by "\n"; else what went wrong.
[[nodiscard]] std::string SummaryText(const TableOutcome& outcome);

// `n` in the Greek style, its thousands grouped by full stops: 1.204; 1.000.000.
[[nodiscard]] std::string GreekNumber(std::uint64_t n);

}  // namespace cli
