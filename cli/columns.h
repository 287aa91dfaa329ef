// SPDX-License-Identifier: MIT
// The columns of a table that --column names, found among its headings.
//
//   FindColumns({"Όνομα", "Α.Φ.Μ."}, {{name "ΑΦΜ", kind afm}}, error)
//       // {{FactsOf(Kind::kAfm), field 1, heading "Α.Φ.Μ."}}
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/kinds.h"

namespace cli {

// A column to check: its kind, its field's number from 0, and its heading as findings name it,
// UTF-8 (its number from 1 when it has none).
struct CheckedColumn {
    const KindFacts* kind;
    std::size_t field;
    std::string heading;
};

// The columns that `named` gives, in its order, among `headings` (UTF-8). Empty, with `error`
// saying why and listing the headings, when one is not there, is named twice or is headed so
// more than once.
[[nodiscard]] std::vector<CheckedColumn> FindColumns(std::span<const std::string> headings,
                                                     std::span<const Column> named,
                                                     std::string& error);

// For a table named alone: each column whose heading holds the word of a kind (KindColumns), as
// that kind. Empty, with `error` saying so and listing the headings, when there is none.
[[nodiscard]] std::vector<CheckedColumn> ColumnsByKind(std::span<const std::string> headings,
                                                       std::string& error);

// The number of the fields after `column` that an earlier report added after it ("Α.Φ.Μ.:
// έλεγχος", "Α.Φ.Μ.: αιτία", ...), found by their headings: a report that is checked again has
// them replaced, not added a second time.
[[nodiscard]] std::size_t AddedAfter(std::span<const std::string> headings,
                                     const CheckedColumn& column);

// "3 'Α.Φ.Μ.' as ΑΦΜ, 5 'IBAN' as IBAN": which columns are checked, and as what.
[[nodiscard]] std::string Described(std::span<const CheckedColumn> columns);

}  // namespace cli
