// Η εντολή elegxoi-check (the batch command): judges every line of its files as the window
// judges the edit box's text.
#pragma once

#include <span>
#include <string_view>

namespace cli {

// Runs the command with `arguments`, the program's name left out, and returns its exit status:
// 0 when every text is well formed, 1 when any is not or fails, 2 for a wrong command line or a
// file that cannot be read (the others are checked all the same).
[[nodiscard]] int RunCommand(std::span<const std::string_view> arguments);

}  // namespace cli
