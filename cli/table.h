// SPDX-License-Identifier: MIT
// The command on tables (--column): the named columns of each table judged in one pass.
#pragma once

#include "cli/Options.h"

namespace cli {

// Checks the tables of `options`, whose columns are not empty, and returns the exit status: 0
// when every cell checked is well formed, 1 when any is not, is missing or fails, 2 for a file
// that cannot be read, a table that cannot be checked, a report that cannot be written or output
// that cannot be.
[[nodiscard]] int CheckTables(const Options& options);

}  // namespace cli
