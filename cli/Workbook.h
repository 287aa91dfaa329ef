// SPDX-License-Identifier: MIT
// A workbook's sheet as a source of the table mode, beside the CSV reader: an Office Open XML
// workbook (.xlsx, .xlsm) or an OpenDocument spreadsheet (.ods), found by its first bytes and its
// parts, read as its sheet's XML is unpacked and given on as the CSV table that a spreadsheet
// would save of it: UTF-8 after a byte-order mark, ';' between fields, "\r\n" after each row,
// each cell the text that the user sees in it. Rows begin with the sheet's first row that holds
// a cell; the rows and cells that the sheet skips are empty ones, each row as wide as the heading
// row at least. What is above the source reads the table as any other, and learns only the row
// number that the spreadsheet shows for each line of it, and the sheet's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The rows of a sheet, as its reader finds them, written as the table's CSV.
class SheetRows {
public:
    SheetRows();

    // The cell in the column `column`, from 0, of the row being read, after those before it:
    // its text, of which an empty one is no cell; `number`: the sheet holds it as a number.
    // False when the row has grown past kLongestRow.
    [[nodiscard]] bool Cell(std::size_t column, std::string_view text, bool number = false);
    static constexpr std::size_t kLongestRow = std::size_t{16} << 20;
    // The row being read is the sheet's row `row`, from 1, and the `repeated` - 1 after it are
    // the same; a row without cells is only counted, so that a sheet's last, empty rows make
    // nothing.
    void EndRow(std::uint64_t row, std::uint64_t repeated = 1);

    // Whether the row being read has a cell so far.
    [[nodiscard]] bool HasCells() const noexcept { return fields_ > 0; }

    // The CSV written and not yet taken.
    [[nodiscard]] std::size_t Held() const noexcept { return out_.size() - taken_; }
    // Takes up to `size` bytes of it into `bytes`; their count.
    std::size_t Take(char* bytes, std::size_t size);

    // The sheet's row of the table's line `line`, as the first row's is its own.
    [[nodiscard]] std::uint64_t RowOf(std::uint64_t line) const;
    // The row of the heading, the first that holds a cell; 0 while none has.
    [[nodiscard]] std::uint64_t FirstRow() const noexcept { return firstRow_; }

    // Whether the cell of the table's line `line` in the column `column` is a number cell. Asked
    // in the order of the table's cells, as it forgets the cells before the one asked for.
    [[nodiscard]] bool NumberCell(std::uint64_t line, std::size_t column);

private:
    // From the table's line `line` on, the sheet's row is the line plus `shift`, until the next;
    // they are kept for the bytes that the table mode may still be reading.
    struct Shift {
        std::uint64_t line;
        std::uint64_t shift;
        std::uint64_t offset;  // of the line's first byte in the table
    };
    std::string out_;
    std::size_t taken_ = 0;
    std::uint64_t outOffset_ = 0;  // of out_'s first byte in the table
    std::string row_;              // the fields of the row being read
    std::size_t fields_ = 0;       // written into row_
    std::size_t rowLines_ = 0;     // the line breaks inside its cells
    std::size_t width_ = 0;        // the heading row's fields
    std::uint64_t firstRow_ = 0;
    std::uint64_t lastRow_ = 0;  // the last row written
    std::uint64_t line_ = 0;     // the table's line of the next row written
    std::deque<Shift> shifts_;
    // The number cells written and not yet asked past, in the order of the table's cells.
    struct Number {
        std::uint64_t line;
        std::size_t column;
    };
    std::deque<Number> numbers_;
    std::vector<std::size_t> rowNumbers_;  // the columns of the row being read that are numbers
};

class Workbook {
public:
    // Whether `first`, the first bytes of a file, begin a workbook: a zip archive, or an
    // Excel 97-2003 or encrypted workbook's compound file.
    [[nodiscard]] static bool Begins(std::string_view first);

    // Whether `fd` holds a workbook that a password protects: an encrypted package in a compound
    // file, as Office saves one, or an OpenDocument spreadsheet whose manifest gives its parts'
    // encryption, as LibreOffice saves one.
    [[nodiscard]] static bool Protected(int fd);

    // Opens the workbook in `fd` and its sheet named or numbered `sheet`, the first when it is
    // empty; null, with `error` saying why, when it cannot be read. `stopped`, unless empty, is
    // asked as the parts read before the sheet are, which may be long: true stops them.
    static std::unique_ptr<Workbook> Open(int fd, std::string_view sheet, std::string& error,
                                          const std::function<bool()>& stopped = {});

    virtual ~Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The sheet's name when the workbook has several, for the findings to name; else empty.
    [[nodiscard]] const std::string& SheetNamed() const noexcept { return sheetNamed_; }

    // The next bytes of the table: their count, 0 at its end, or -1 with Error() saying why.
    long Read(char* bytes, std::size_t size);
    [[nodiscard]] const std::string& Error() const noexcept { return error_; }

    // The row that the spreadsheet shows for the table's line `line`.
    [[nodiscard]] std::uint64_t RowOf(std::uint64_t line) const { return rows_.RowOf(line); }
    // Whether the sheet holds the cell of the table's line `line` in the field `field` as a
    // number, whose leading zeros it has kept none of. Asked in the order of the table's cells.
    [[nodiscard]] bool NumberCell(std::uint64_t line, std::size_t field) {
        return rows_.NumberCell(line, field);
    }
    // The heading row's, known once the table's first bytes are read.
    [[nodiscard]] std::uint64_t FirstRow() const noexcept { return rows_.FirstRow(); }
    // How far the reading is, in bytes of the file.
    [[nodiscard]] virtual std::uint64_t FileRead() const = 0;
    // What FileRead reaches at the sheet's end: its packed bytes.
    [[nodiscard]] virtual std::uint64_t FileToRead() const = 0;

protected:
    Workbook() = default;
    // Reads on, into rows_, until it holds more than kEnough bytes or the sheet ends; false, with
    // error_, when the sheet cannot be read. Ended() once it has ended.
    virtual bool ReadOn() = 0;
    [[nodiscard]] virtual bool Ended() const = 0;

    // The sheet among `sheets`, by their names, that `sheet` names by its name or by its number
    // from 1: the first when `sheet` is empty; else sheets.size(), with `error` listing them.
    [[nodiscard]] static std::size_t ChooseSheet(const std::vector<std::string>& sheets,
                                                 std::string_view sheet, std::string& error);

    // A reader's parsing stops when rows_ holds this much, so that a cell of a long shared
    // string named again and again takes no more memory.
    static constexpr std::size_t kEnough = std::size_t{1} << 20;

    SheetRows rows_;
    std::string sheetNamed_;
    std::string error_;
};

}  // namespace cli
