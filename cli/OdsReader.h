// SPDX-License-Identifier: MIT
// An OpenDocument spreadsheet's sheet (.ods), as LibreOffice writes it: its content part holds
// every sheet in turn, each cell with the text that it shows in its paragraphs. Repeated rows
// and cells (table:number-rows-repeated, table:number-columns-repeated, often a million empty
// ones at the end) are expanded only where they hold something.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cli/Workbook.h"
#include "cli/XmlStream.h"
#include "cli/ZipArchive.h"

namespace cli {

class OdsReader final : public Workbook, XmlStream::Handler {
public:
    // The sheet `sheet` of the spreadsheet in `zip`, by name or number, the first when it is
    // empty; null, with `error` saying why, when it cannot be read, or with no error when
    // `stopped` stops the first reading of its content, for the sheets' names.
    static std::unique_ptr<Workbook> Open(std::unique_ptr<ZipArchive> zip, std::string_view sheet,
                                          std::string& error, const std::function<bool()>& stopped);

    [[nodiscard]] std::uint64_t FileRead() const override {
        return part_ ? part_->PackedRead() : 0;
    }
    [[nodiscard]] std::uint64_t FileToRead() const override {
        return part_ ? part_->PackedSize() : 0;
    }

private:
    explicit OdsReader(std::unique_ptr<ZipArchive> zip) : zip_(std::move(zip)), xml_(*this) {}
    bool ReadOn() override;
    [[nodiscard]] bool Ended() const override { return ended_; }
    void Start(std::string_view name, const char** attributes) override;
    void End(std::string_view name) override;
    void Text(std::string_view text) override;
    void FailRow(const std::string& what);

    std::unique_ptr<ZipArchive> zip_;
    std::unique_ptr<ZipArchive::Part> part_;
    XmlStream xml_;
    bool ended_ = false;
    std::size_t wanted_ = 0;  // the sheet's number among the tables, from 0

    std::size_t tables_ = 0;  // the sheets begun so far
    int tableDepth_ = 0;      // inside a table, and inside a table inside a cell
    bool inSheet_ = false;    // inside the sheet wanted
    bool inRow_ = false;
    std::uint64_t row_ = 0;  // the rows before the row being read
    std::uint64_t rowsRepeated_ = 1;
    std::size_t column_ = 0;  // the cells before the cell being read
    std::size_t cellsRepeated_ = 1;
    int cellDepth_ = 0;        // of the elements inside the cell being read, 0 outside one
    int paragraphDepth_ = 0;   // where its paragraph began, 0 outside one
    int annotationDepth_ = 0;  // where a note began, whose text is no part of the cell
    int paragraphs_ = 0;
    std::string text_;
    bool number_ = false;  // the cell holds a number
};

}  // namespace cli
