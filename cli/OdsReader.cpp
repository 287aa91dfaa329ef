// SPDX-License-Identifier: MIT
#include "cli/OdsReader.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "cli/translation.h"

namespace cli {

namespace {

// A sheet's bounds, as LibreOffice has them.
constexpr std::uint64_t kMostRows = 1048576;
constexpr std::size_t kMostColumns = 16384;

// The count of a repeat attribute, 1 when there is none; 0 when it is no count.
std::uint64_t Repeated(const char** attributes, std::string_view name) {
    const char* const value = Attribute(attributes, name);
    if (value == nullptr) {
        return 1;
    }
    const std::string_view text(value);
    std::uint64_t count = 0;
    // from_chars takes no sign or blanks, so "-1", " 2", "3x" or an overflowing count all give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() ? count : 0;
}

}  // namespace

std::unique_ptr<Workbook> OdsReader::Open(std::unique_ptr<ZipArchive> zip, std::string_view sheet,
                                          std::string& error,
                                          const std::function<bool()>& stopped) {
    // The sheets' names, read first, since the findings name the sheet only when there are
    // several.
    std::vector<std::string> sheets;
    int depth = 0;
    XmlCallbacks names;
    // Only a table at depth 0 is a sheet; a table nested inside a cell's content only moves the
    // depth.
    names.start = [&](std::string_view name, const char** attributes) {
        if (name == "table" && depth++ == 0) {
            const char* const sheetName = Attribute(attributes, "name");
            sheets.emplace_back(sheetName == nullptr ? "" : sheetName);
        }
    };
    names.end = [&](std::string_view name) {
        if (name == "table") {
            --depth;
        }
    };
    if (!ParsePart(*zip, "content.xml", names, error, stopped)) {
        return nullptr;
    }
    if (sheets.empty()) {
        error = _("the spreadsheet's part content.xml holds no sheet");
        return nullptr;
    }
    // A result of sheets.size() means no sheet was chosen, and the error comes from ChooseSheet.
    const std::size_t chosen = ChooseSheet(sheets, sheet, error);
    if (chosen == sheets.size()) {
        return nullptr;
    }
    std::unique_ptr<OdsReader> reader(new OdsReader(std::move(zip)));
    reader->wanted_ = chosen;
    if (sheets.size() > 1) {
        reader->sheetNamed_ = sheets[chosen];
    }
    // The part is opened again because the names pass read it through; the rows are now parsed
    // from its start as ReadOn asks.
    reader->part_ = reader->zip_->OpenPart("content.xml", error);
    if (!reader->part_) {
        return nullptr;
    }
    return reader;
}

bool OdsReader::ReadOn() {
    if (!xml_.Parse(*part_)) {
        if (error_.empty()) {
            // An error_ set by FailRow is kept; otherwise the parser's own error is used, prefixed
            // with the part's name unless it came from reading the part.
            error_ = xml_.PartFailed() ? xml_.Error() : "content.xml: " + xml_.Error();
        }
        return false;
    }
    // A parse that returns unsuspended has reached the end of the part.
    ended_ = ended_ || !xml_.Suspended();
    return true;
}

void OdsReader::FailRow(const std::string& what) {
    // row_ counts the rows before this one, so row_ + 1 is the number the spreadsheet shows.
    error_ = "content.xml, " + Substituted(_("row %s"), std::to_string(row_ + 1)) + ": " + what;
    xml_.Fail(error_);
}

void OdsReader::Start(std::string_view name, const char** attributes) {
    // Inside a cell only its text is gathered. Notes are skipped whole. The first p outside a
    // paragraph starts one, and each later paragraph is preceded by "\n". Inside a paragraph, s,
    // tab and line-break stand for their characters.
    if (cellDepth_ > 0) {
        ++cellDepth_;
        if (annotationDepth_ > 0) {
            return;
        }
        if (name == "annotation") {
            annotationDepth_ = cellDepth_;
        } else if (name == "p" && paragraphDepth_ == 0) {
            paragraphDepth_ = cellDepth_;
            if (paragraphs_++ > 0) {
                text_ += '\n';
            }
        } else if (paragraphDepth_ > 0) {
            if (name == "s") {
                const std::uint64_t spaces = Repeated(attributes, "c");
                // Capping the count keeps a huge c attribute from growing text_ far past
                // kLongestRow before the check below fails the row.
                text_.append(std::min<std::uint64_t>(spaces, SheetRows::kLongestRow), ' ');
            } else if (name == "tab") {
                text_ += '\t';
            } else if (name == "line-break") {
                text_ += '\n';
            }
            if (text_.size() > SheetRows::kLongestRow) {
                FailRow(_("the row is longer than 16 MiB"));
            }
        }
        return;
    }
    if (name == "table") {
        if (tableDepth_++ == 0) {
            // tables_ counts every sheet begun, so the sheet wanted is the wanted_-th, counting
            // from 0.
            inSheet_ = tables_++ == wanted_;
        }
        return;
    }
    if (!inSheet_ || tableDepth_ != 1) {
        return;
    }
    if (name == "table-row") {
        rowsRepeated_ = Repeated(attributes, "number-rows-repeated");
        if (rowsRepeated_ == 0) {
            FailRow(_("its count of repeated rows is no number"));
            return;
        }
        column_ = 0;
        inRow_ = true;
    } else if (inRow_ && (name == "table-cell" || name == "covered-table-cell")) {
        cellsRepeated_ = Repeated(attributes, "number-columns-repeated");
        if (cellsRepeated_ == 0) {
            FailRow(_("its count of repeated cells is no number"));
            return;
        }
        const char* const type = Attribute(attributes, "value-type");
        number_ = type != nullptr && std::string_view(type) == "float";
        // Depth 1 is the cell element itself; each element inside adds one.
        cellDepth_ = 1;
        paragraphDepth_ = 0;
        annotationDepth_ = 0;
        paragraphs_ = 0;
        text_.clear();
    }
}

void OdsReader::End(std::string_view name) {
    if (cellDepth_ > 1) {
        // A note or paragraph ends when the element at its recorded depth closes.
        if (annotationDepth_ == cellDepth_) {
            annotationDepth_ = 0;
        } else if (paragraphDepth_ == cellDepth_) {
            paragraphDepth_ = 0;
        }
        --cellDepth_;
        return;
    }
    if (cellDepth_ == 1) {
        cellDepth_ = 0;
        if (!text_.empty()) {
            // E.g. column_ 16380 with 5 repeated cells gives 16385 and fails; once column_ is past
            // kMostColumns, any later cell with text in the row fails here.
            if (column_ + cellsRepeated_ > kMostColumns) {
                FailRow(_("the row has more cells than a sheet's 16384 columns"));
                return;
            }
            for (std::size_t copy = 0; copy < cellsRepeated_; ++copy) {
                if (!rows_.Cell(column_ + copy, text_, number_)) {
                    FailRow(_("the row is longer than 16 MiB"));
                    return;
                }
            }
        }
        // Empty cells are only counted, however many a row repeats.
        column_ += std::min<std::size_t>(cellsRepeated_, kMostColumns);
        return;
    }
    if (name == "table") {
        if (--tableDepth_ == 0 && inSheet_) {
            inSheet_ = false;
            // The sheet wanted is read: the rest of the part is not.
            ended_ = true;
            xml_.Suspend();
        }
    } else if (name == "table-row" && inRow_) {
        inRow_ = false;
        const bool content = rows_.HasCells();
        // Only a row with content is held to the bound; empty rows, however many, just move row_
        // on.
        if (content && row_ + rowsRepeated_ > kMostRows) {
            FailRow(_("the sheet has more rows than a sheet's 1048576"));
            return;
        }
        // An empty row is passed with a count of 1, however many times it repeats.
        rows_.EndRow(row_ + 1, content ? rowsRepeated_ : 1);
        // Each step adds at most kMostRows + 1, so a huge repeat count cannot wrap row_ in one
        // step; once row_ reaches kMostRows, any row with content fails above.
        row_ += std::min<std::uint64_t>(rowsRepeated_, kMostRows + 1);
        if (rows_.Held() > kEnough) {
            // Pausing the parse lets ReadOn return with the rows held, instead of reading the
            // whole part at once.
            xml_.Suspend();
        }
    }
}

void OdsReader::Text(std::string_view text) {
    // Text outside a paragraph, or inside a note, is no part of the cell.
    if (paragraphDepth_ > 0 && annotationDepth_ == 0) {
        text_ += text;
        if (text_.size() > SheetRows::kLongestRow) {
            FailRow(_("the row is longer than 16 MiB"));
        }
    }
}

}  // namespace cli
