// SPDX-License-Identifier: MIT
// Η εντολή elegxoi-check (the batch command): judges every line of its files as the window
// judges the edit box's text.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace cli {

// The size of a read. A line that fits in it is judged whole; a longer one through LongText.
inline constexpr std::size_t kBlockSize = std::size_t{256} << 10;

// Runs the command with `arguments`, the program's name left out, and returns its exit status:
// 0 when every text is well formed, 1 when any is not or fails, 2 for a wrong command line, a
// file that cannot be read (the others are checked all the same) or output that cannot be
// written.
[[nodiscard]] int RunCommand(std::span<const std::string_view> arguments);

}  // namespace cli
