// SPDX-License-Identifier: MIT
#include "cli/columns.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "cli/headings.h"
#include "cli/translation.h"

namespace cli {

namespace {

// "1 'Α/Α', 2 'Ονοματεπώνυμο', ...": the headings at `indices`, with their numbers from 1.
std::string Numbered(std::span<const std::string> headings, std::span<const std::size_t> indices) {
    // The indices count from 0 and are shown from 1, each with its heading quoted.
    std::string list;
    for (const std::size_t i : indices) {
        list += (list.empty() ? "" : ", ") + std::to_string(i + 1) + " " +
                Substituted(_("'%s'"), headings[i]);
    }
    return list;
}

// "; the table's headings: 1 'Α/Α', ...", after what is wrong.
std::string Listed(std::span<const std::string> headings) {
    // Every index from 0, so that all the headings are listed.
    std::vector<std::size_t> all(headings.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    return Substituted(_("; the table's headings: %s"), Numbered(headings, all));
}

// The headings that a report gives the fields it adds after a column, after the column's own.
constexpr std::string_view kAddedHeadings[] = {": έλεγχος", ": όπως ελέγχθηκε", ": αιτία",
                                               ": τράπεζα"};

// True when `heading` is that of a field that a report added after a column headed `of`.
bool IsAddedAfter(std::string_view heading, std::string_view of) {
    // For example, "ΑΦΜ: αιτία" after "ΑΦΜ" is added; a heading equal to `of` leaves an empty
    // rest, which is not in the list.
    if (!heading.starts_with(of)) {
        return false;
    }
    const std::string_view rest = heading.substr(of.size());
    return std::find(std::begin(kAddedHeadings), std::end(kAddedHeadings), rest) !=
           std::end(kAddedHeadings);
}

// True when heading `index` is that of a field that a report added after an earlier column.
bool IsAdded(std::span<const std::string> headings, std::size_t index) {
    // Only earlier headings are compared, so the first heading is never taken as added.
    for (std::size_t i = 0; i < index; ++i) {
        if (IsAddedAfter(headings[index], headings[i])) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Counts the added fields that directly follow the column. With headings "ΑΦΜ", "ΑΦΜ: έλεγχος",
// "ΑΦΜ: αιτία", "Όνομα" and the column at 0, `field` stops at 3 and 2 is returned.
std::size_t AddedAfter(std::span<const std::string> headings, const CheckedColumn& column) {
    std::size_t field = column.field + 1;
    while (field < headings.size() && IsAddedAfter(headings[field], column.heading)) {
        ++field;
    }
    return field - column.field - 1;
}

std::vector<CheckedColumn> FindColumns(std::span<const std::string> headings,
                                       std::span<const Column> named, std::string& error) {
    // The fields that an earlier report added are found by no name.
    std::vector<std::string> findable(headings.begin(), headings.end());
    // Added headings are blanked rather than removed, so that an index into `findable` is still an
    // index into `headings`.
    for (std::size_t i = 0; i < findable.size(); ++i) {
        if (IsAdded(headings, i)) {
            findable[i].clear();
        }
    }
    std::vector<CheckedColumn> columns;
    // Marks each column already named, whether by name or by number, so that a second naming of
    // the same column is refused.
    std::vector<bool> taken(headings.size());
    for (const Column& column : named) {
        // A number counts from 1; when it is 0 the column is named by heading, and `index` is
        // replaced by the index that FindColumn finds.
        std::size_t index = column.number - 1;
        if (column.number == 0) {
            const ColumnMatch match = FindColumn(column.name, findable);
            switch (match.result) {
                case ColumnMatch::Result::kFound:
                    index = match.index;
                    break;
                case ColumnMatch::Result::kNone:
                    error = Substituted(_("no column headed '%s'"), column.name) + Listed(headings);
                    return {};
                case ColumnMatch::Result::kAmbiguous:
                    error = Substituted(_("more than one column is headed '%s'"), column.name) +
                            Substituted(_("; the columns that it finds: %s"),
                                        Numbered(headings, match.candidates));
                    return {};
            }
        } else if (column.number > headings.size()) {
            error = Substituted(_("no column %s"), column.name) + Listed(headings);
            return {};
        }
        if (taken[index]) {
            error = Substituted(_("'%s' names a column already named"), column.argument);
            return {};
        }
        taken[index] = true;
        const std::string& heading = headings[index];
        // A column with an empty heading is described by its number from 1.
        columns.push_back(
            {&FactsOf(column.kind), index, heading.empty() ? std::to_string(index + 1) : heading});
    }
    return columns;
}

std::vector<CheckedColumn> ColumnsByKind(std::span<const std::string> headings,
                                         std::string& error) {
    std::vector<CheckedColumn> columns;
    // Columns whose heading names a kind, leaving out those that an earlier report added; when
    // none is left, the empty list comes with an error that lists the headings.
    for (const auto& [index, kind] : KindColumns(headings)) {
        if (!IsAdded(headings, index)) {
            columns.push_back({&FactsOf(kind), index, headings[index]});
        }
    }
    if (columns.empty()) {
        error = std::string(_("no heading names a kind, ΑΦΜ, ΑΜΚΑ or IBAN: name the columns to "
                              "check with --column")) +
                Listed(headings);
    }
    return columns;
}

// Each column as its number from 1, its heading and the title of its kind, separated by commas.
std::string Described(std::span<const CheckedColumn> columns) {
    std::string list;
    for (const CheckedColumn& column : columns) {
        list += (list.empty() ? "" : ", ") + std::to_string(column.field + 1) + " " +
                Substituted(Substituted(_("'%s' as %s"), column.heading), column.kind->title);
    }
    return list;
}

}  // namespace cli
