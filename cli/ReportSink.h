// SPDX-License-Identifier: MIT
// The report of a table, a sink of the table mode: the table again, echoed from the blocks in
// which it is read, with new fields after each checked column. ReportWriter writes it as a
// delimited table by the table's own rules, XlsxReport as a workbook; the report's name chooses.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "cli/ReportFile.h"
#include "codepage/windows1253.h"

namespace cli {

class ReportSink {
public:
    virtual ~ReportSink() = default;

    // The table's separator and encoding, known once its start is read.
    virtual void SetFormat(char separator, bool utf8) noexcept = 0;

    // Writes `bytes` as they are: what comes before the heading row, or fields made by Field.
    virtual void Write(std::string_view bytes) = 0;

    // The table's next block, echoed as far as AfterCell and EndBlock say. The echo is the
    // table byte for byte when no block but the last ends in a "\r", which may end a line
    // before which a cell ends.
    virtual void StartBlock(std::string_view block) noexcept = 0;
    // A checked cell ends at `end` in the block, or with the blocks before when null: the
    // table's bytes up to it, then `fields`.
    virtual void AfterCell(const char* end, std::string_view fields) = 0;
    // The table's bytes up to `end` in the block are left out; none when null.
    virtual void SkipTo(const char* end) noexcept = 0;
    // The rest of the block.
    virtual void EndBlock() = 0;

    // The UTF-8 `text` as a new field: the separator, then `text`, quoted if it needs to be.
    [[nodiscard]] virtual std::string Field(std::string_view text) const = 0;
    // Writes Field(text).
    virtual void WriteField(std::string_view text) { Write(Field(text)); }
    // Writes the field of `text`, which is in the code page, as WriteField writes a UTF-8 text.
    virtual void WriteCodePageField(std::string_view text) {
        Write(Field(codepage::Windows1253ToUtf8(text)));
    }

    // The new fields of the heading row after the column headed `heading`, UTF-8: its verdict,
    // when `normalised` the text as it was judged, its reason and, when `bank`, its bank,
    // headed in Greek whatever the user's language, as the verdict words are.
    [[nodiscard]] std::string AddedHeadings(std::string_view heading, bool normalised,
                                            bool bank) const;

    // Completes the report; false when it cannot be, as when Error() is not 0.
    [[nodiscard]] virtual bool Commit() = 0;

    // The file that the report goes to.
    [[nodiscard]] virtual const ReportFile& File() const noexcept = 0;

    // 0, or the errno of what failed.
    [[nodiscard]] virtual int Error() const noexcept = 0;

    // Why the report could not be completed, in words: Error()'s, unless the report says more.
    [[nodiscard]] virtual std::string Failure() const { return std::strerror(Error()); }
};

}  // namespace cli
