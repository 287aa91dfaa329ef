// SPDX-License-Identifier: MIT
// The report of a table as an Office Open XML workbook of one sheet, as a spreadsheet user
// expects it: every cell of the table as the text it was read as, stored as text so that no
// leading zero is lost when it is opened; the heading row bold, frozen and with a filter; each
// ΛΑΘΟΣ and ΚΕΝΟ verdict filled with a colour besides its word; columns as wide as their texts,
// within bounds.
//
// The sink is fed as ReportWriter is, with the delimited report's bytes: it reads them again as
// a table, in UTF-8, and writes each field as a cell, the fields that it made itself known from
// the bytes given as new fields. libxlsxwriter writes the workbook, row by row in its constant
// memory mode, into files that have no name (on Windows, that go when closed) in the report's
// folder, and at the end into the report's new file by the name that ReportFile gives it, so
// that the report is written whole or not at all as a delimited one is. On Windows, where that
// file cannot be opened twice, the workbook is written beside it under a name of its own and
// copied in; Ctrl-C, which would leave it there, waits until it has no name. On Linux, where
// libxlsxwriter's files have a name for a moment before they have none, a signal waits while
// they are made: while the workbook is written, at the end. Only a SIGKILL at that moment would
// leave one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ReportFile.h"
#include "cli/ReportSink.h"
#include "cli/TableReader.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace cli {

// The most characters that a workbook's cell holds, as Excel counts them.
inline constexpr std::size_t kMostCellCharacters = 32767;

// Whether a report named `name` is a workbook: by its ending ".xlsx", in any case.
[[nodiscard]] bool NamesWorkbook(std::string_view name);

class XlsxReport final : public ReportSink, private TableReader::Handler {
public:
    // Opens the report to `target`; Error() says whether that failed.
    explicit XlsxReport(std::string target);
    // Opens the report to the first of `names` that no file has, as ReportFile makes it, for the
    // table mode called as a library: its warnings are not written on standard error.
    explicit XlsxReport(ReportFile::Names names);
    ~XlsxReport() override;
    XlsxReport(const XlsxReport&) = delete;
    XlsxReport& operator=(const XlsxReport&) = delete;

    void SetFormat(char separator, bool utf8) noexcept override;
    // What comes before the heading row is left out: a workbook has no "sep=" line.
    void Write(std::string_view bytes) override;
    void StartBlock(std::string_view block) noexcept override;
    void AfterCell(const char* end, std::string_view fields) override;
    void SkipTo(const char* end) noexcept override {
        if (end != nullptr) {
            echoed_ = end;
        }
    }
    void EndBlock() override;
    // In UTF-8, always quoted.
    [[nodiscard]] std::string Field(std::string_view text) const override;
    [[nodiscard]] bool Commit() override;
    [[nodiscard]] const ReportFile& File() const noexcept override { return file_; }
    [[nodiscard]] int Error() const noexcept override {
        return file_.Error() != 0 ? file_.Error() : error_;
    }
    // A table wider or longer than a sheet is said as such.
    [[nodiscard]] std::string Failure() const override;

private:
    void CellPart(std::string_view bytes) override;
    void CellEnd(std::size_t field, const char* end) override;
    bool RowEnd(std::size_t fields) override;

    // Starts the workbook, once file_ is made.
    void Start();
    // Reads `bytes` of the delimited report, which are new fields when `added`.
    void Feed(std::string_view bytes, bool added);
    // Tells the user on standard error what the report cannot hold, unless silent_.
    void Warn(std::string_view what) const;
    // Writes the cell read, at row_ and column_.
    void WriteCell(bool added);
    // The workbook written whole into the report's new file.
    [[nodiscard]] bool Close();

    ReportFile file_;
    std::string folder_;   // of the report, for libxlsxwriter's files without names
    std::string written_;  // the name that libxlsxwriter writes the workbook to
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* heading_ = nullptr;
    lxw_format* notWellFormed_ = nullptr;
    lxw_format* empty_ = nullptr;
    lxw_format* text_ = nullptr;
    int error_ = 0;
    bool silent_ = false;  // its warnings are not written

    char separator_ = ';';
    bool utf8_ = true;
    std::optional<TableReader> reader_;
    bool started_ = false;          // the first block has come
    const char* echoed_ = nullptr;  // the first byte of the block not yet read
    const char* blockEnd_ = nullptr;
    bool adding_ = false;     // the bytes being read are new fields
    bool nextAdded_ = false;  // the next field of the row is a new one
    bool lastAdded_ = false;  // and the one before it was
    std::string cell_;        // the cell being read, up to what a cell holds
    bool cellCut_ = false;    // and whether it held more
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    bool sheetFull_ = false;      // the table has more rows or columns than a sheet
    std::vector<bool> verdicts_;  // by column, whether it holds verdicts
    std::vector<double> widths_;  // by column, the width of its widest text
};

}  // namespace cli
