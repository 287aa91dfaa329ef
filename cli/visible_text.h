// SPDX-License-Identifier: MIT
// Text from outside the program, shown on a terminal: control characters made visible, so that
// the bytes of a file or of a file's name cannot act on the terminal (ESC "c" resets it). For
// example VisibleText("\x1b" "c1") is the five characters \x1bc1.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// `text` with each control character as backslash escapes of its bytes, "\x" and two lower-case
// hexadecimal digits: the bytes 0x00 to 0x1F and 0x7F, the UTF-8 sequences of the C1 controls
// U+0080 to U+009F (C2 80 to C2 9F), and every byte that is not part of a well-formed UTF-8
// sequence ("\x9b" alone). Every other byte stays.
[[nodiscard]] std::string VisibleText(std::string_view text);

}  // namespace cli
