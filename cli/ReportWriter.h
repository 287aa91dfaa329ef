// SPDX-License-Identifier: MIT
// The report of a table: the table again, each byte as it came, with new fields written after
// each checked column by the table's own rules: its separator, its encoding, and quotes around
// a field that holds the separator, a quote or a line break, "" for a quote inside.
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

    // Writes `bytes` as they are: the table's, or fields made by Field.
    void Write(std::string_view bytes) { out_->Append(bytes); }

    // The UTF-8 `text` as a new field: the separator, then `text` in the table's encoding, quoted
    // if it needs to be.
    [[nodiscard]] std::string Field(std::string_view text) const;

    // Completes the report; false when it cannot be, as when Error() is not 0.
    [[nodiscard]] bool Commit();

    // The file that the report goes to.
    [[nodiscard]] const ReportFile& File() const noexcept { return file_; }

    // 0, or the errno of what failed.
    [[nodiscard]] int Error() const noexcept {
        return file_.Error() != 0 ? file_.Error() : out_->Error();
    }

private:
    ReportFile file_;
    std::unique_ptr<OutputBuffer> out_;
    char separator_ = ';';
    bool utf8_ = true;
};

}  // namespace cli
