// SPDX-License-Identifier: MIT
// The command on lines: each line of its files judged as the window judges the edit box's text.
#pragma once

#include "cli/Options.h"

namespace cli {

// Checks the lines of the files of `options`, or of standard input, and returns the exit
// status: 0 when every line is well formed, 1 when any is not or fails, 2 for a file that cannot
// be read (the others are checked all the same) or output that cannot be written.
[[nodiscard]] int CheckLines(const Options& options);

}  // namespace cli
