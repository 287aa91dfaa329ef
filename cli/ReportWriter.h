// SPDX-License-Identifier: MIT
// The report of a table, a sink of the table mode: the table again, each byte as it came, echoed
// from the blocks in which it is read, with new fields written after each checked column by the
// table's own rules: its separator, its encoding, and quotes around a field that holds the
// separator, a quote or a line break, "" for a quote inside.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/OutputBuffer.h"
#include "cli/ReportFile.h"

namespace cli {

class ReportWriter {
public:
    // Opens the report to `target`; Error() says whether that failed.
    explicit ReportWriter(std::string target);

    // The table's separator and encoding, known once its start is read.
    void SetFormat(char separator, bool utf8) noexcept {
        separator_ = separator;
        utf8_ = utf8;
    }

    // Writes `bytes` as they are: what comes before the heading row, or fields made by Field.
    void Write(std::string_view bytes) { out_->Append(bytes); }

    // The table's next block, echoed as far as AfterCell and EndBlock say. The echo is the
    // table byte for byte when no block but the last ends in a "\r", which may end a line
    // before which a cell ends.
    void StartBlock(std::string_view block) noexcept {
        echoed_ = block.data();
        blockEnd_ = block.data() + block.size();
    }
    // A checked cell ends at `end` in the block, or with the blocks before when null: the
    // table's bytes up to it, then `fields`.
    void AfterCell(const char* end, std::string_view fields);
    // The table's bytes up to `end` in the block are left out; none when null.
    void SkipTo(const char* end) noexcept {
        if (end != nullptr) {
            echoed_ = end;
        }
    }
    // The rest of the block.
    void EndBlock();

    // The UTF-8 `text` as a new field: the separator, then `text` in the table's encoding, quoted
    // if it needs to be.
    [[nodiscard]] std::string Field(std::string_view text) const;
    // Writes Field(text), without making a string of it, as a report may write one for each
    // cell.
    void WriteField(std::string_view text);
    // Writes the field of `text`, which is in the code page, as Field writes a UTF-8 text.
    void WriteCodePageField(std::string_view text);

    // The new fields of the heading row after the column headed `heading`, UTF-8: its verdict,
    // when `normalised` the text as it was judged, its reason and, when `bank`, its bank,
    // headed in Greek whatever the user's language, as the verdict words are.
    [[nodiscard]] std::string AddedHeadings(std::string_view heading, bool normalised,
                                            bool bank) const;

    // Completes the report; false when it cannot be, as when Error() is not 0.
    [[nodiscard]] bool Commit();

    // The file that the report goes to.
    [[nodiscard]] const ReportFile& File() const noexcept { return file_; }

    // 0, or the errno of what failed.
    [[nodiscard]] int Error() const noexcept {
        return file_.Error() != 0 ? file_.Error() : out_->Error();
    }

private:
    // Appends Field(text) to `into`.
    void AppendField(std::string_view text, std::string& into) const;
    // Appends the separator, then `bytes`, in the table's encoding, quoted if they need to be.
    void AppendQuoted(std::string_view bytes, std::string& into) const;

    ReportFile file_;
    std::unique_ptr<OutputBuffer> out_;
    char separator_ = ';';
    bool utf8_ = true;
    const char* echoed_ = nullptr;  // the first byte of the block not yet written
    const char* blockEnd_ = nullptr;
    std::string scratch_;  // a field being written, its room used again
};

}  // namespace cli
