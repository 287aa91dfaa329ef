// SPDX-License-Identifier: MIT
// A table's heading as a user writes it on the command line: "ΑΦΜ", "Α.Φ.Μ.", "αφμ" and "AFM"
// all find the column headed "Α.Φ.Μ.", and, where no column is headed so, "ΑΦΜ" finds the one
// headed "ΑΦΜ Αναδόχου" or "supplier_afm".
//
// A heading is read as words, each
//   - without its full stops, and without the tonos and dialytika of Greek letters, whether
//     written in one character or as a combining mark;
//   - in small letters, Latin (A to Z) and Greek, the final sigma as σ;
//   - spelt "αφμ" if it is "afm", "αμκα" if it is "amka", and "iban" if it is "ιβαν": the
//     identifiers' names in either alphabet.
// Any other character stays as it is. Its key is its words between blanks (U+0000 to U+0020 and
// the no-break space) joined without them, so that "iban δικαιούχου" and "IBAN Δικαιούχου" have
// one key; two headings are the same when their keys are equal. Its words proper are split at
// blanks, "_", "-", "/" and brackets as well: "IBAN (Δικαιούχου)" holds "iban" and "δικαιουχου".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Options.h"

namespace cli {

// The key of `heading`, UTF-8; a byte that is not UTF-8 stays a character of its own.
[[nodiscard]] std::u32string HeadingKey(std::string_view heading);

// The words of `heading`, UTF-8, in order; none for a heading of nothing but full stops and the
// characters that split words.
[[nodiscard]] std::vector<std::u32string> HeadingWords(std::string_view heading);

// The column that a heading written by the user finds among a table's headings.
struct ColumnMatch {
    enum class Result { kFound, kNone, kAmbiguous };
    Result result = Result::kNone;
    std::size_t index = 0;  // from 0, for kFound
    // The columns that match, from 0 in the table's order: the one found, or those among which
    // the name cannot choose.
    std::vector<std::size_t> candidates;
};

// The column of `headings` that `name` finds: the one that is the same heading; failing any, the
// one whose words hold the words of `name`, one after another, as "ΑΦΜ Αναδόχου" holds "ΑΦΜ".
// Two or more at the first of these that finds any are ambiguous.
[[nodiscard]] ColumnMatch FindColumn(std::string_view name, std::span<const std::string> headings);

// The kind that `name` is the word of, read as a heading's words are: "afm", "ΑΦΜ", "Α.Φ.Μ.",
// "amka", "ΑΜΚΑ", "iban", "ΙΒΑΝ" and so on in any case.
[[nodiscard]] std::optional<Kind> KindNamed(std::string_view name);

// Each column, from 0 in the table's order, whose heading holds the word of a kind among its
// words, as that kind: "Α.Φ.Μ.", "supplier_afm", "IBAN Δικαιούχου". A heading that holds the
// words of two kinds, as "ΑΦΜ/ΑΜΚΑ", names neither and is left out.
[[nodiscard]] std::vector<std::pair<std::size_t, Kind>> KindColumns(
    std::span<const std::string> headings);

}  // namespace cli
