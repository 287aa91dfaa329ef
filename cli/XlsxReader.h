// SPDX-License-Identifier: MIT
// An Office Open XML workbook's sheet (.xlsx, .xlsm), as Excel and LibreOffice write it: the
// workbook's part names its sheets and their parts, the shared strings are held, each cell's
// number format is taken from the styles, and the sheet's XML is parsed as it is unpacked. A
// cell is placed by its reference; its text is its shared string (rich text runs joined,
// phonetic runs left out), its inline string, a formula's cached value, or its number as its
// format shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Workbook.h"
#include "cli/XmlStream.h"
#include "cli/ZipArchive.h"
#include "cli/number_text.h"

namespace cli {

class XlsxReader final : public Workbook, XmlStream::Handler {
public:
    // The sheet `sheet` of the workbook in `zip`, by name or number, the first when it is
    // empty; null, with `error` saying why, when it cannot be read, or with no error when
    // `stopped` stops the reading of its shared strings (see XmlStream::StopWhen).
    static std::unique_ptr<Workbook> Open(std::unique_ptr<ZipArchive> zip, std::string_view sheet,
                                          std::string& error, const std::function<bool()>& stopped);

    [[nodiscard]] std::uint64_t FileRead() const override {
        return part_ ? part_->PackedRead() : 0;
    }
    [[nodiscard]] std::uint64_t FileToRead() const override {
        return part_ ? part_->PackedSize() : 0;
    }

private:
    explicit XlsxReader(std::unique_ptr<ZipArchive> zip) : zip_(std::move(zip)), xml_(*this) {}
    bool ReadOn() override;
    [[nodiscard]] bool Ended() const override { return ended_; }
    void Start(std::string_view name, const char** attributes) override;
    void End(std::string_view name) override;
    void Text(std::string_view text) override;
    // Fails the reading at the current row with `what`.
    void FailRow(const std::string& what);
    // Reads the shared strings of `part`; false, with `error`, when they cannot be.
    bool ReadStrings(const std::string& part, std::string& error,
                     const std::function<bool()>& stopped);
    // Reads the number formats of the cell styles of `part`.
    bool ReadStyles(const std::string& part, std::string& error);

    std::unique_ptr<ZipArchive> zip_;
    std::unique_ptr<ZipArchive::Part> part_;
    std::string partName_;
    XmlStream xml_;
    bool ended_ = false;
    bool date1904_ = false;
    std::vector<NumberFormat> styles_;  // of each cell style, by its number
    std::string strings_;               // the shared strings, one after the other
    std::vector<std::size_t> stringEnds_;

    // Where the parsing is in the sheet.
    bool inRow_ = false;
    std::uint64_t row_ = 0;   // the row being read, or the last one
    std::size_t column_ = 0;  // the column of the cell after the last, from 0
    bool inCell_ = false;
    std::size_t cellColumn_ = 0;
    char type_ = 'n';  // its t: s(hared), i(nline), b(oolean), t(ext) or n(umber)
    std::size_t style_ = 0;
    int capture_ = 0;   // inside a <v>, or an inline string's <t>
    int phonetic_ = 0;  // inside a phonetic run
    std::string value_;
};

}  // namespace cli
