// SPDX-License-Identifier: MIT
#include "cli/columns.h"

#include "cli/headings.h"
#include "cli/translation.h"

namespace cli {

namespace {

// "; the table's headings: 1 'Α/Α', 2 'Ονοματεπώνυμο', ...", after what is wrong.
std::string Listed(std::span<const std::string> headings) {
    std::string list;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        list += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " +
                Substituted(_("'%s'"), headings[i]);
    }
    return Substituted(_("; the table's headings: %s"), list);
}

}  // namespace

std::vector<CheckedColumn> FindColumns(std::span<const std::string> headings,
                                       std::span<const Column> named, std::string& error) {
    std::vector<CheckedColumn> columns;
    std::vector<bool> taken(headings.size());
    for (const Column& column : named) {
        std::size_t index = column.number - 1;
        if (column.number == 0) {
            const std::u32string key = HeadingKey(column.name);
            std::size_t found = 0;
            for (std::size_t i = 0; i < headings.size(); ++i) {
                if (HeadingKey(headings[i]) == key) {
                    index = i;
                    ++found;
                }
            }
            if (found != 1) {
                error = Substituted(found == 0 ? _("no column headed '%s'")
                                               : _("more than one column is headed '%s'"),
                                    column.name) +
                        Listed(headings);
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
        columns.push_back(
            {&FactsOf(column.kind), index, heading.empty() ? std::to_string(index + 1) : heading});
    }
    return columns;
}

}  // namespace cli
