// SPDX-License-Identifier: MIT
// The command on tables (--column): the named columns of each table judged in one pass.
#pragma once

#include "cli/Options.h"
#include "cli/ReportSink.h"
#include "cli/TableCheck.h"

namespace cli {

// Checks the tables of `options`, whose columns are not empty, and returns the exit status: 0
// when every cell checked is well formed, 1 when any is not, is missing or fails, 2 for a file
// that cannot be read, a table that cannot be checked, a report that cannot be written or output
// that cannot be.
[[nodiscard]] int CheckTables(const Options& options);

// Checks the table read from `fd`, the first of `options`'s files, as CheckTables checks it, into
// `report`, for the table mode called as a library: saying nothing on the standard streams,
// telling `watcher` how far it has read and stopping when it asks. Sets `outcome`'s status, its
// columns' counts, and what was wrong; the report is left for the caller to complete.
void CheckTable(const Options& options, int fd, ReportSink& report, TableWatcher& watcher,
                TableOutcome& outcome);

}  // namespace cli
