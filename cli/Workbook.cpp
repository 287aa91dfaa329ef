// SPDX-License-Identifier: MIT
#include "cli/Workbook.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "cli/OdsReader.h"
#include "cli/XlsxReader.h"
#include "cli/XmlStream.h"
#include "cli/ZipArchive.h"
#include "cli/translation.h"

namespace cli {

namespace {

// Compared by Begins with the file's first bytes. A zip archive is told apart as a workbook only
// later, in Open, by the parts it holds.
constexpr std::string_view kZip = "PK\x03\x04";
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// The table's rows that the table mode may still be reading, in bytes: a block and its rest.
constexpr std::uint64_t kKeptBytes = std::uint64_t{2} << 20;

// Whether `fd` holds a compound file: an Excel 97-2003 workbook, or an encrypted one.
bool CompoundFile(int fd) {
    // A file shorter than eight bytes fails the count check before any comparison is made. The
    // zeroed buffer is therefore never compared as if it had been read.
    char first[8] = {};
    return ZipArchive::ReadAt(fd, 0, first, sizeof first) == sizeof first &&
           std::string_view(first, sizeof first) == kCompoundFile;
}

// Whether the compound file in `fd` holds an encrypted package, as Office
// saves a workbook with a password: its first directory sector names its streams in UTF-16.
bool Encrypted(int fd) {
    char header[512];
    std::string directory(4096, '\0');
    // True only when every byte asked for was read, so a short file makes the caller return false
    // instead of using part of a buffer.
    auto readAt = [fd](std::uint64_t offset, char* bytes, std::size_t size) {
        return ZipArchive::ReadAt(fd, offset, bytes, size) == static_cast<long>(size);
    };
    if (!readAt(0, header, sizeof header)) {
        return false;
    }
    const unsigned shift = static_cast<unsigned char>(header[0x1E]);
    std::uint32_t sector = 0;
    std::memcpy(&sector, header + 0x30, sizeof sector);
    // Only shifts of 9 and 12 are read, that is, sectors of 512 or 4096 bytes. Any other header is
    // answered as not encrypted.
    if (shift != 9 && shift != 12) {
        return false;
    }
    directory.resize(std::size_t{1} << shift);
    // Sector offsets count from one sector into the file. For example, sector 3 with shift 9 is
    // read at (3 + 1) << 9 = 2048. Only this one directory sector is searched.
    if (!readAt((std::uint64_t{sector} + 1) << shift, directory.data(), directory.size())) {
        return false;
    }
    // The explicit length of 32 keeps the embedded NUL bytes, which the constructor that takes
    // only a pointer would stop at.
    const std::string_view name("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    return directory.find(name) != std::string::npos;
}

// Whether the OpenDocument package in `zip` is encrypted, as LibreOffice saves a spreadsheet
// with a password: its manifest gives the encryption of its parts.
bool EncryptedPackage(ZipArchive& zip) {
    if (!zip.Has("META-INF/manifest.xml")) {
        return false;
    }
    bool encrypted = false;
    XmlCallbacks manifest;
    // Once any element named encryption-data has started, the flag stays true for the rest of the
    // parse.
    manifest.start = [&encrypted](std::string_view name, const char**) {
        encrypted = encrypted || name == "encryption-data";
    };
    std::string unread;
    // A manifest that fails to parse is not reported here. The elements seen before the failure
    // decide the answer.
    [[maybe_unused]] const bool read = ParsePart(zip, "META-INF/manifest.xml", manifest, unread);
    return encrypted;
}

std::string ProtectedText() {
    return _("the workbook is protected by a password: save it without one, or as CSV");
}

}  // namespace

// The table's bytes begin with the byte-order mark, so outOffset_ and every Shift offset count it.
SheetRows::SheetRows() : out_("\xEF\xBB\xBF") {}

bool SheetRows::Cell(std::size_t column, std::string_view text, bool number) {
    // Empty text writes nothing and leaves fields_ unchanged, so a row of empty cells still counts
    // as having none.
    if (text.empty()) {
        return true;
    }
    if (number) {
        rowNumbers_.push_back(column);
    }
    // Separators are added up to the column, so skipped columns become empty fields. With fields_
    // at 1 and column 3, the loop adds three ';' and ends with fields_ at 4.
    for (; fields_ <= column; ++fields_) {
        if (fields_ > 0) {
            row_ += ';';
        }
    }
    // Text holding the separator, a quote or a line break is quoted, with each quote doubled: a"b
    // is written as "a""b".
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
        row_ += text;
    } else {
        row_ += '"';
        for (const char c : text) {
            row_ += c;
            if (c == '"') {
                row_ += '"';
            }
        }
        row_ += '"';
        // Only quoted text can hold line feeds. Their count moves the table's line for every row
        // written after this one.
        rowLines_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    // The row is still written in full when it passes kLongestRow; false only tells the caller to
    // stop.
    return row_.size() <= kLongestRow;
}

void SheetRows::EndRow(std::uint64_t row, std::uint64_t repeated) {
    // A row with no cells returns before lastRow_ moves. It is written as a blank line only if a
    // later row with cells follows it.
    if (fields_ == 0) {
        return;
    }
    if (firstRow_ == 0) {
        firstRow_ = row;
        // The first row with a cell fixes the heading's row, its width and the starting line, so
        // that table lines equal sheet rows until a Shift says otherwise.
        lastRow_ = row - 1;
        line_ = row;
        width_ = fields_;
    }
    // Shorter rows are padded to the heading's width; wider ones keep their extra fields.
    for (; fields_ < width_; ++fields_) {
        row_ += ';';
    }
    row_ += "\r\n";
    // The rows that the sheet skips are blank ones.
    for (std::uint64_t skipped = lastRow_ + 1; skipped < row; ++skipped) {
        out_ += "\r\n";
    }
    // Each blank line written above moves line_ by one.
    line_ += row - lastRow_ - 1;
    for (std::uint64_t copy = 0; copy < repeated; ++copy) {
        const std::uint64_t shift = row + copy - line_;
        if (shifts_.empty() ? shift != 0 : shifts_.back().shift != shift) {
            // A Shift is kept only when the shift changes. Its offset is the table offset of this
            // line's first byte.
            shifts_.push_back({line_, shift, outOffset_ + out_.size()});
        }
        out_ += row_;
        for (const std::size_t column : rowNumbers_) {
            // Rows and columns arrive in ascending order, so numbers_ stays in the order of the
            // table's cells that NumberCell relies on.
            numbers_.push_back({line_, column});
        }
        line_ += 1 + rowLines_;
    }
    lastRow_ = row + repeated - 1;
    row_.clear();
    rowNumbers_.clear();
    fields_ = 0;
    rowLines_ = 0;
}

std::size_t SheetRows::Take(char* bytes, std::size_t size) {
    const std::size_t count = std::min(size, Held());
    std::memcpy(bytes, out_.data() + taken_, count);
    taken_ += count;
    // What is taken goes, so that the table's bytes are held once, however many there are.
    if (taken_ == out_.size() || taken_ >= kKeptBytes) {
        outOffset_ += taken_;
        out_.erase(0, taken_);
        taken_ = 0;
    }
    // The shifts of lines long read are no longer asked for; the last of them still holds.
    const std::uint64_t given = outOffset_ + taken_;
    // The first Shift is dropped only when the one after it starts more than kKeptBytes before the
    // bytes given. The first still maps every line up to the second's start.
    while (shifts_.size() > 1 && shifts_[1].offset + kKeptBytes < given) {
        shifts_.pop_front();
    }
    return count;
}

std::uint64_t SheetRows::RowOf(std::uint64_t line) const {
    // upper_bound finds the first Shift starting after `line`, and the one before it applies.
    // Before any Shift, the row is the line itself.
    const auto after = std::upper_bound(
        shifts_.begin(), shifts_.end(), line,
        [](std::uint64_t wanted, const Shift& shift) { return wanted < shift.line; });
    return after == shifts_.begin() ? line : line + std::prev(after)->shift;
}

bool SheetRows::NumberCell(std::uint64_t line, std::size_t column) {
    const auto before = [line, column](const Number& number) {
        return number.line < line || (number.line == line && number.column < column);
    };
    // Entries before the cell asked for are dropped for good, so asking out of order loses them. A
    // match is kept, so asking for the same cell twice gives true both times.
    while (!numbers_.empty() && before(numbers_.front())) {
        numbers_.pop_front();
    }
    return !numbers_.empty() && numbers_.front().line == line && numbers_.front().column == column;
}

std::size_t Workbook::ChooseSheet(const std::vector<std::string>& sheets, std::string_view sheet,
                                  std::string& error) {
    if (sheet.empty()) {
        return 0;
    }
    // Names are tried before numbers, so a sheet named "2" wins over the second sheet.
    const auto named = std::find(sheets.begin(), sheets.end(), sheet);
    if (named != sheets.end()) {
        return static_cast<std::size_t>(named - sheets.begin());
    }
    std::size_t number = 0;
    const auto [end, wrong] = std::from_chars(sheet.data(), sheet.data() + sheet.size(), number);
    // The whole text must be the number: "2a" fails because parsing stops before the 'a'. 0, or a
    // number past the count, fails too.
    if (wrong == std::errc() && end == sheet.data() + sheet.size() && number >= 1 &&
        number <= sheets.size()) {
        return number - 1;
    }
    std::string list;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        list +=
            (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " + Substituted(_("'%s'"), sheets[i]);
    }
    error = Substituted(Substituted(_("the workbook has no sheet '%s'; its sheets are: %s"), sheet),
                        list);
    // sheets.size() cannot be an index, so it marks that no sheet was found, with `error` set.
    return sheets.size();
}

bool Workbook::Begins(std::string_view first) {
    return first.starts_with(kZip) || first.starts_with(kCompoundFile);
}

bool Workbook::Protected(int fd) {
    if (CompoundFile(fd)) {
        return Encrypted(fd);
    }
    std::string error;
    // The zip's error is dropped: a file that does not open as a zip is answered as not protected.
    const std::unique_ptr<ZipArchive> zip = ZipArchive::Open(fd, error);
    return zip && EncryptedPackage(*zip);
}

std::unique_ptr<Workbook> Workbook::Open(int fd, std::string_view sheet, std::string& error,
                                         const std::function<bool()>& stopped) {
    // Compound files are checked first because they are never zip archives, and both kinds end
    // with an error here.
    if (CompoundFile(fd)) {
        error = Encrypted(fd) ? ProtectedText()
                              : _("the table is an Excel 97-2003 workbook (.xls): save it as "
                                  ".xlsx or as CSV");
        return nullptr;
    }
    std::unique_ptr<ZipArchive> zip = ZipArchive::Open(fd, error);
    if (!zip) {
        return nullptr;
    }
    // A package with a mimetype part but another type falls through to the zip-archive error
    // without [Content_Types].xml being looked at.
    if (zip->Has("mimetype")) {
        std::string type;
        if (!zip->ReadPart("mimetype", 256, type, error)) {
            return nullptr;
        }
        if (type == "application/vnd.oasis.opendocument.spreadsheet") {
            if (EncryptedPackage(*zip)) {
                error = ProtectedText();
                return nullptr;
            }
            return OdsReader::Open(std::move(zip), sheet, error, stopped);
        }
    } else if (zip->Has("[Content_Types].xml")) {
        return XlsxReader::Open(std::move(zip), sheet, error, stopped);
    }
    error = _("the table is a zip archive, not a workbook or a text table: save it as CSV");
    return nullptr;
}

long Workbook::Read(char* bytes, std::size_t size) {
    // ReadOn is called until enough bytes are held or the sheet has ended, so a call can return
    // fewer bytes than `size` only at the end.
    while (rows_.Held() < size && !Ended()) {
        if (!ReadOn()) {
            return -1;
        }
    }
    // This is checked on every call, but it fails only while no row has had a cell. A sheet
    // without text is therefore an error rather than an empty table.
    if (rows_.FirstRow() == 0) {
        error_ = _("the sheet holds no cell with text: it has no heading row");
        return -1;
    }
    return static_cast<long>(rows_.Take(bytes, size));
}

}  // namespace cli
