// SPDX-License-Identifier: MIT
#include "cli/sniff.h"

#include <algorithm>
#include <optional>

#include "cli/TableReader.h"
#include "cli/batch_parts.h"
#include "cli/translation.h"
#include "codepage/utf8.h"

namespace cli {

namespace {

// Counts the fields of the first row.
class FirstRowFields final : public TableReader::Handler {
public:
    void CellPart(std::string_view) override {}
    void CellEnd(std::size_t, const char*) override { ++count; }
    bool RowEnd(std::size_t) override { return false; }

    std::size_t count = 0;
};

// Of ';', ',' and tab, the one that splits the table's first row into the most fields, each read
// as the table is read with it, so that a quote opens a quoted field only where a field starts;
// the first of them in that order on a tie, and so ';', the list separator of a Greek Windows,
// when none splits the row.
char SeparatorIn(std::string_view bytes) {
    constexpr std::string_view kSeparators = ";,\t";
    char best = kSeparators.front();
    std::size_t most = 0;
    for (const char separator : kSeparators) {
        FirstRowFields fields;
        TableReader reader(separator, {}, 1, fields);
        // A fault of the heading row is told once it is read with the separator chosen.
        static_cast<void>(reader.Read(bytes));
        if (fields.count > most) {
            most = fields.count;
            best = separator;
        }
    }
    return best;
}

}  // namespace

std::size_t LackingUtf8(std::string_view bytes) {
    for (std::size_t back = 1; back <= std::min(kMostLackingUtf8, bytes.size()); ++back) {
        const auto length = static_cast<std::size_t>(
            codepage::LeadOf(static_cast<unsigned char>(bytes[bytes.size() - back])).continuation +
            1);
        if (length > 0) {
            return length > back ? length - back : 0;
        }
    }
    return 0;
}

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        if (IsAscii(bytes.substr(0, 64))) {
            bytes.remove_prefix(std::min<std::size_t>(64, bytes.size()));
            continue;
        }
        const std::size_t length = codepage::WellFormedLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

Sniffed SniffTable(std::string_view first, const Options& options) {
    Sniffed sniffed;
    TableFormat& format = sniffed.format;
    format.utf8 = options.encoding.value_or(Encoding::kUtf8) == Encoding::kUtf8;
    if (format.utf8 && first.starts_with(kByteOrderMark)) {
        format.start = kByteOrderMark.size();
    } else if (!options.encoding) {
        format.utf8 = IsUtf8(first);
    }
    // A first line "sep=;" tells a spreadsheet the separator, and is no row.
    std::optional<char> separator;
    const std::string_view afterMark = first.substr(format.start);
    if (afterMark.size() >= 5 && afterMark.starts_with("sep=") &&
        std::string_view(";,\t").find(afterMark[4]) != std::string_view::npos) {
        const std::string_view after = afterMark.substr(5);
        const std::size_t end = after.empty()               ? 0
                                : after.starts_with("\r\n") ? 2
                                : after.starts_with("\n")   ? 1
                                                            : 3;
        if (end < 3) {
            separator = afterMark[4];
            format.start += 5 + end;
            format.firstLine = 2;
        }
    }
    // Saved as "Unicode text", a table is UTF-16, which no rule here reads.
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) {
        sniffed.fault = _("the table is UTF-16: save it as CSV or as CSV UTF-8");
        sniffed.faultLine = 1;
        return sniffed;
    }
    const std::string_view table = first.substr(format.start);
    if (table.empty()) {
        sniffed.fault = _("the table is empty: it has no heading row");
        sniffed.faultLine = format.firstLine;
        return sniffed;
    }
    format.separator = options.separator.value_or(separator.value_or(SeparatorIn(table)));
    return sniffed;
}

}  // namespace cli
