// SPDX-License-Identifier: MIT
#include "cli/XlsxReader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "cli/translation.h"

namespace cli {

namespace {

// A sheet's bounds, as Excel has them.
constexpr std::uint64_t kMostRows = 1048576;
// The bounds that CellPlace and Start check cell references, row numbers and implicit columns
// against.
constexpr std::size_t kMostColumns = 16384;

// The folder of the part `part`, with its "/".
std::string FolderOf(std::string_view part) {
    // For example, "xl/workbook.xml" gives "xl/". A part without a '/' gives "", so its
    // relationships lie in the top "_rels/" folder.
    const std::size_t slash = part.rfind('/');
    return std::string(slash == std::string_view::npos ? "" : part.substr(0, slash + 1));
}

// The part that `target`, a relationship's target in the part `from`, names.
std::string Resolved(std::string_view from, std::string_view target) {
    // A leading '/' means the package root; otherwise the target is relative. For example,
    // "worksheets/a.xml" from "xl/workbook.xml" becomes "xl/worksheets/a.xml".
    const std::string path = target.starts_with('/') ? std::string(target.substr(1))
                                                     : FolderOf(from) + std::string(target);
    // "a/b/../c" is "a/c".
    std::vector<std::string_view> steps;
    // The loop runs while at <= size so the step after the last '/' is handled. Empty steps and
    // "." are skipped, and a ".." with nothing before it is dropped, so "../a" from "" gives "a".
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string_view step = std::string_view(path).substr(at, slash - at);
        if (step == "..") {
            if (!steps.empty()) {
                steps.pop_back();
            }
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        at = slash + 1;
    }
    std::string resolved;
    for (const std::string_view step : steps) {
        resolved += (resolved.empty() ? "" : "/") + std::string(step);
    }
    return resolved;
}

struct Relationship {
    std::string type;  // the last word of its type, "worksheet" or "sharedStrings"
    std::string target;
};

// The relationships of the part `part`, by their ids; none when it has none.
bool Relationships(ZipArchive& zip, std::string_view part,
                   std::map<std::string, Relationship>& found, std::string& error) {
    // For example, "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The part "" gives
    // "_rels/.rels", because rfind's npos plus one wraps to 0.
    const std::string rels =
        FolderOf(part) + "_rels/" + std::string(part.substr(part.rfind('/') + 1)) + ".rels";
    if (!zip.Has(rels)) {
        return true;
    }
    XmlCallbacks handler;
    handler.start = [&](std::string_view name, const char** attributes) {
        const char* const id = Attribute(attributes, "Id");
        const char* const type = Attribute(attributes, "Type");
        const char* const target = Attribute(attributes, "Target");
        const char* const mode = Attribute(attributes, "TargetMode");
        // External targets are skipped. A later relationship with the same Id replaces the earlier
        // one through the map assignment.
        if (name == "Relationship" && id != nullptr && type != nullptr && target != nullptr &&
            (mode == nullptr || std::string_view(mode) != "External")) {
            const std::string_view kind(type);
            found[id] = {std::string(kind.substr(kind.rfind('/') + 1)), Resolved(part, target)};
        }
    };
    return ParsePart(zip, rels, handler, error);
}

// The reference of the cell in the column `column`, from 0, of the row `row`, as "C17".
std::string CellReference(std::size_t column, std::uint64_t row) {
    std::string letters;
    // Letters count from 1 with no zero digit: column 0 is "A", 25 is "Z", and 26 (rest 27) is
    // "AA".
    for (std::size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return letters + std::to_string(row);
}

// The column from 0 and the row from 1 of a cell reference such as "C17"; false when it is
// none, or outside the sheet.
bool CellPlace(std::string_view reference, std::size_t& column, std::uint64_t& row) {
    std::size_t at = 0;
    column = 0;
    // At most three uppercase letters are read, and a fourth makes the number parse fail. "XFD"
    // reaches (24*26+6)*26+4 = 16384, the last column allowed, which is 16383 after the decrement.
    for (; at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z' && at < 3; ++at) {
        column = column * 26 + static_cast<std::size_t>(reference[at] - 'A' + 1);
    }
    const auto [end, error] =
        std::from_chars(reference.data() + at, reference.data() + reference.size(), row);
    if (at == 0 || error != std::errc() || end != reference.data() + reference.size() ||
        column > kMostColumns || row == 0 || row > kMostRows || reference[at] == '+') {
        return false;
    }
    --column;
    return true;
}

}  // namespace

std::unique_ptr<Workbook> XlsxReader::Open(std::unique_ptr<ZipArchive> zip, std::string_view sheet,
                                           std::string& error,
                                           const std::function<bool()>& stopped) {
    std::map<std::string, Relationship> package;
    // The package's own relationships are those of "", and among them the last officeDocument in
    // Id order wins.
    if (!Relationships(*zip, "", package, error)) {
        return nullptr;
    }
    std::string workbook;
    for (const auto& [id, relationship] : package) {
        if (relationship.type == "officeDocument") {
            workbook = relationship.target;
        }
    }
    if (workbook.empty()) {
        error = _("the zip archive is no workbook: it names no workbook part (xl/workbook.xml)");
        return nullptr;
    }
    // Excel's binary workbook keeps its parts in records, not XML.
    if (workbook.ends_with(".bin")) {
        error = _("the table is an Excel binary workbook (.xlsb): save it as .xlsx or as CSV");
        return nullptr;
    }
    // The sheets in their order, by name and relationship.
    std::vector<std::pair<std::string, std::string>> sheets;
    bool date1904 = false;
    bool isWorkbook = false;
    XmlCallbacks sheetsHandler;
    // A sheet without a name or an id gets an empty string. An empty id later finds no part, which
    // is reported as the sheet having none.
    sheetsHandler.start = [&](std::string_view name, const char** attributes) {
        if (name == "workbook") {
            isWorkbook = true;
        } else if (name == "sheet") {
            const char* const sheetName = Attribute(attributes, "name");
            const char* const id = Attribute(attributes, "id");
            sheets.emplace_back(sheetName == nullptr ? "" : sheetName, id == nullptr ? "" : id);
        } else if (name == "workbookPr") {
            const char* const from1904 = Attribute(attributes, "date1904");
            // Only "1" and "true" turn on the 1904 date system; any other value leaves it off.
            date1904 = from1904 != nullptr &&
                       (std::string_view(from1904) == "1" || std::string_view(from1904) == "true");
        }
    };
    if (!ParsePart(*zip, workbook, sheetsHandler, error)) {
        return nullptr;
    }
    // A package whose main part has no workbook element is some other Office document.
    if (!isWorkbook) {
        error = _("the zip archive is an Office document, not a workbook: save the table as CSV");
        return nullptr;
    }
    if (sheets.empty()) {
        error = Substituted(_("the workbook's part %s names no sheet"), workbook);
        return nullptr;
    }
    std::vector<std::string> names;
    for (const auto& named : sheets) {
        names.push_back(named.first);
    }
    const std::size_t chosen = ChooseSheet(names, sheet, error);
    if (chosen == sheets.size()) {
        return nullptr;
    }
    std::map<std::string, Relationship> parts;
    if (!Relationships(*zip, workbook, parts, error)) {
        return nullptr;
    }
    // The sheet's id is looked up among the workbook part's relationships, not the package's.
    const auto part = parts.find(sheets[chosen].second);
    if (part == parts.end()) {
        error =
            Substituted(_("the workbook names no part for its sheet '%s'"), sheets[chosen].first);
        return nullptr;
    }
    std::unique_ptr<XlsxReader> reader(new XlsxReader(std::move(zip)));
    reader->date1904_ = date1904;
    // sheetNamed_ stays empty for a one-sheet workbook, as SheetNamed promises.
    if (sheets.size() > 1) {
        reader->sheetNamed_ = sheets[chosen].first;
    }
    // Shared strings and styles are read in full, in Id order, before the sheet is opened, because
    // its cells refer to both.
    for (const auto& [id, relationship] : parts) {
        if (relationship.type == "sharedStrings" &&
            !reader->ReadStrings(relationship.target, error, stopped)) {
            return nullptr;
        }
        if (relationship.type == "styles" && !reader->ReadStyles(relationship.target, error)) {
            return nullptr;
        }
    }
    reader->partName_ = part->second.target;
    // The sheet part is only opened here; ReadOn parses it in pieces.
    reader->part_ = reader->zip_->OpenPart(reader->partName_, error);
    if (!reader->part_) {
        return nullptr;
    }
    return reader;
}

bool XlsxReader::ReadStrings(const std::string& part, std::string& error,
                             const std::function<bool()>& stopped) {
    // rPh elements can nest, so a counter rather than a flag keeps their text out of the strings.
    int phonetic = 0;
    bool inText = false;
    XmlCallbacks handler;
    handler.start = [&](std::string_view name, const char**) {
        if (name == "rPh") {
            ++phonetic;
        } else if (name == "t" && phonetic == 0) {
            inText = true;
        }
    };
    handler.end = [&](std::string_view name) {
        if (name == "rPh") {
            --phonetic;
        } else if (name == "t") {
            inText = false;
        } else if (name == "si") {
            // Each si records where its text ends in strings_, and rich-text runs are joined into
            // one string. For example, "ab" then "c" give "abc" and ends {2, 3}, so string 1 runs
            // from 2 to 3.
            stringEnds_.push_back(strings_.size());
        }
    };
    handler.text = [&](std::string_view text) {
        if (inText) {
            strings_ += text;
        }
    };
    const std::unique_ptr<ZipArchive::Part> strings = zip_->OpenPart(part, error);
    if (!strings) {
        return false;
    }
    // Their text is less than their XML, whose size the bounds on a part hold.
    strings_.reserve(static_cast<std::size_t>(strings->UnpackedSize()));
    return ParsePart(*strings, part, handler, error, stopped);
}

bool XlsxReader::ReadStyles(const std::string& part, std::string& error) {
    std::map<unsigned, NumberFormat> formats;
    bool inCellStyles = false;
    XmlCallbacks handler;
    handler.start = [&](std::string_view name, const char** attributes) {
        // numFmtId is read on every element; when it is missing or unparsable, number stays 0.
        const char* const id = Attribute(attributes, "numFmtId");
        unsigned number = 0;
        if (id != nullptr) {
            std::from_chars(id, id + std::char_traits<char>::length(id), number);
        }
        if (name == "numFmt") {
            const char* const code = Attribute(attributes, "formatCode");
            // A custom format must come before cellXfs to be found, because xf looks only at the
            // formats seen so far.
            formats[number] = NumberFormatOf(code == nullptr ? "" : code);
        } else if (name == "cellXfs") {
            inCellStyles = true;
        } else if (name == "xf" && inCellStyles) {
            const auto custom = formats.find(number);
            styles_.push_back(custom != formats.end() ? custom->second
                                                      : BuiltInNumberFormat(number));
        }
    };
    handler.end = [&](std::string_view name) {
        if (name == "cellXfs") {
            inCellStyles = false;
        }
    };
    return ParsePart(*zip_, part, handler, error);
}

bool XlsxReader::ReadOn() {
    if (!xml_.Parse(*part_)) {
        // An error_ set by FailRow is kept over the parser's. A part failure's text is used as it
        // is, while other errors get the part's name in front.
        if (error_.empty()) {
            error_ = xml_.PartFailed() ? xml_.Error() : partName_ + ": " + xml_.Error();
        }
        return false;
    }
    // Parse returning without being suspended means the part has ended.
    ended_ = !xml_.Suspended();
    return true;
}

void XlsxReader::FailRow(const std::string& what) {
    error_ = partName_ + ", " + Substituted(_("row %s"), std::to_string(row_)) + ": " + what;
    // Fail stops the parse, so the next check of Parse's result returns false and ReadOn keeps
    // this error_.
    xml_.Fail(error_);
}

void XlsxReader::Start(std::string_view name, const char** attributes) {
    if (inCell_) {
        // v is always captured, but t only in inline strings and outside rPh. capture_ counts the
        // open elements whose text belongs to the value.
        if (name == "v" || (name == "t" && phonetic_ == 0 && type_ == 'i')) {
            ++capture_;
        } else if (name == "rPh") {
            ++phonetic_;
        }
        return;
    }
    if (name == "row") {
        const char* const number = Attribute(attributes, "r");
        // A row without an r attribute follows the previous one.
        std::uint64_t row = row_ + 1;
        if (number != nullptr) {
            const std::string_view text(number);
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
            if (error != std::errc() || end != text.data() + text.size() || row == 0 ||
                row > kMostRows) {
                FailRow(
                    Substituted(_("the row number %s is outside a sheet's 1048576 rows"), text));
                return;
            }
        }
        // Rows must increase. row_ takes the bad number first so that the message names it, for
        // example row 5 after row 7.
        if (row <= row_) {
            const std::string previous = std::to_string(row_);
            row_ = row;
            FailRow(Substituted(_("it comes after row %s: the sheet's rows are out of order"),
                                previous));
            return;
        }
        row_ = row;
        column_ = 0;
        inRow_ = true;
    } else if (name == "c" && inRow_) {
        const char* const reference = Attribute(attributes, "r");
        // A cell without an r attribute takes the column after the previous cell.
        std::size_t column = column_;
        if (reference != nullptr) {
            std::uint64_t row = 0;
            if (!CellPlace(reference, column, row)) {
                FailRow(Substituted(_("the cell reference %s is outside a sheet's 16384 columns "
                                      "and 1048576 rows"),
                                    reference));
                return;
            }
            // The reference's row must be the current one, and its column may not fall before
            // column_. A cell naming the same column as the previous one is therefore out of order
            // too.
            if (row != row_ || column < column_) {
                FailRow(Substituted(_("the cell %s is out of order: the row's cells come in "
                                      "their columns' order"),
                                    reference));
                return;
            }
        } else if (column >= kMostColumns) {
            FailRow(_("the row has more cells than a sheet's 16384 columns"));
            return;
        }
        const char* const type = Attribute(attributes, "t");
        const std::string_view kind = type == nullptr ? "n" : type;
        // A missing t counts as a number. Kinds other than those named here keep their value as
        // plain text.
        type_ = kind == "s"           ? 's'
                : kind == "inlineStr" ? 'i'
                : kind == "b"         ? 'b'
                : kind == "n"         ? 'n'
                                      : 't';
        const char* const style = Attribute(attributes, "s");
        // style_ is reset first because from_chars leaves it unchanged when the text is not a
        // number, so a bad s means style 0.
        style_ = 0;
        if (style != nullptr) {
            std::from_chars(style, style + std::char_traits<char>::length(style), style_);
        }
        cellColumn_ = column;
        column_ = column + 1;
        value_.clear();
        capture_ = 0;
        phonetic_ = 0;
        inCell_ = true;
    }
}

void XlsxReader::End(std::string_view name) {
    // Inside a cell, only the end of c closes it; other ends just undo the counters that Start
    // raised.
    if (inCell_ && name != "c") {
        if (name == "v" || (name == "t" && capture_ > 0)) {
            --capture_;
        } else if (name == "rPh") {
            --phonetic_;
        }
        return;
    }
    if (name == "c" && inCell_) {
        inCell_ = false;
        std::string_view text = value_;
        std::string shown;
        // Only a non-empty value of a number cell is a number. An empty value writes nothing,
        // because Cell ignores empty text.
        const bool number = type_ == 'n' && !value_.empty();
        if (type_ == 's' && !value_.empty()) {
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(value_.data(), value_.data() + value_.size(), index);
            if (error != std::errc() || end != value_.data() + value_.size() ||
                index >= stringEnds_.size()) {
                FailRow(Substituted(Substituted(_("the cell %s names shared string %s, past the "
                                                  "workbook's table of them"),
                                                CellReference(cellColumn_, row_)),
                                    value_));
                return;
            }
            // Strings are cut from strings_ between consecutive ends: index 0 starts at 0, and
            // index i at stringEnds_[i-1].
            const std::size_t start = index == 0 ? 0 : stringEnds_[index - 1];
            text = std::string_view(strings_).substr(start, stringEnds_[index] - start);
        } else if (type_ == 'b') {
            // "1" is TRUE, any other non-empty value is FALSE, and an empty one stays empty.
            text = value_ == "1" ? "TRUE" : value_.empty() ? "" : "FALSE";
        } else if (number) {
            // A style index past styles_ falls back to the default NumberFormat.
            shown = NumberText(value_, style_ < styles_.size() ? styles_[style_] : NumberFormat{},
                               date1904_);
            text = shown;
        }
        // The cell is still written when Cell returns false; FailRow then stops the parse.
        if (!rows_.Cell(cellColumn_, text, number)) {
            FailRow(_("the row is longer than 16 MiB"));
        }
    } else if (name == "row" && inRow_) {
        inRow_ = false;
        rows_.EndRow(row_);
        // Suspending hands control back to ReadOn with the part unfinished, so rows_ holds about
        // kEnough bytes however long the sheet is.
        if (rows_.Held() > kEnough) {
            xml_.Suspend();
        }
    }
}

void XlsxReader::Text(std::string_view text) {
    // Text outside a captured element, such as whitespace between a cell's children, is dropped.
    if (capture_ > 0) {
        value_ += text;
    }
}

}  // namespace cli
