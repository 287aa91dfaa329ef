// SPDX-License-Identifier: MIT
// How a table is written, found from its first bytes as a spreadsheet would find it: its
// encoding, its separator, and where its heading row begins.
//
//   SniffTable("sep=,\r\nΑ;Β,ΑΦΜ\r\n...", options)
//       // {utf8, separator ',', start 7, firstLine 2}
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/Options.h"

namespace cli {

struct TableFormat {
    bool utf8 = true;
    char separator = ';';
    // The heading row's first byte, after a byte-order mark and a "sep=" line, and its line.
    std::size_t start = 0;
    std::uint64_t firstLine = 1;
};

struct Sniffed {
    TableFormat format;
    // Why the table cannot be read, at `faultLine`; null when it can.
    const char* fault = nullptr;
    std::uint64_t faultLine = 0;
};

// The bytes that a UTF-8 sequence begun near the end of `bytes` lacks, at most
// kMostLackingUtf8; 0 when none is. A table's first bytes are sniffed with them, so that a
// character cut by the first read counts whole.
inline constexpr std::size_t kMostLackingUtf8 = 3;
[[nodiscard]] std::size_t LackingUtf8(std::string_view bytes);

// True when `bytes` are UTF-8, their last sequence whole.
[[nodiscard]] bool IsUtf8(std::string_view bytes);

// The format of the table whose first bytes are `first` (all of it when it is shorter than a
// read), as --encoding and --separator in `options` may fix it: the encoding is UTF-8 after a
// byte-order mark, else UTF-8 when `first` is valid UTF-8, else Windows-1253; the separator
// that of a first line "sep=;", else the one of ';', ',' and tab that splits the heading row
// into the most fields. A table saved as UTF-16, or with no heading row, cannot be read.
[[nodiscard]] Sniffed SniffTable(std::string_view first, const Options& options);

}  // namespace cli
