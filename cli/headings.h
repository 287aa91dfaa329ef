// SPDX-License-Identifier: MIT
// A table's heading as a user writes it on the command line: "ΑΦΜ", "Α.Φ.Μ.", "αφμ" and "AFM"
// all find the column headed "Α.Φ.Μ.". Two headings match when their keys are equal. The key of
// a heading is its words, the runs of characters between blanks (U+0000 to U+0020 and the
// no-break space), each
//   - without its full stops, and without the tonos and dialytika of Greek letters, whether
//     written in one character or as a combining mark;
//   - in small letters, Latin (A to Z) and Greek, the final sigma as σ;
//   - spelt "αφμ" if it is "afm", "αμκα" if it is "amka", and "iban" if it is "ιβαν": the
//     identifiers' names in either alphabet;
// joined without the blanks. Any other character stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The key of `heading`, UTF-8; a byte that is not UTF-8 stays a character of its own.
[[nodiscard]] std::u32string HeadingKey(std::string_view heading);

}  // namespace cli
