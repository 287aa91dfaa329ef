// SPDX-License-Identifier: MIT
// The report of a table as a delimited table: the table again, each byte as it came, with new
// fields written after each checked column by the table's own rules: its separator, its
// encoding, and quotes around a field that holds the separator, a quote or a line break, ""
// for a quote inside.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/OutputBuffer.h"
#include "cli/ReportFile.h"
#include "cli/ReportSink.h"

namespace cli {

class ReportWriter final : public ReportSink {
public:
    // Opens the report to `target`; Error() says whether that failed.
    explicit ReportWriter(std::string target);

    void SetFormat(char separator, bool utf8) noexcept override {
        separator_ = separator;
        utf8_ = utf8;
    }

    void Write(std::string_view bytes) override { out_->Append(bytes); }

    void StartBlock(std::string_view block) noexcept override {
        echoed_ = block.data();
        blockEnd_ = block.data() + block.size();
    }
    void AfterCell(const char* end, std::string_view fields) override;
    void SkipTo(const char* end) noexcept override {
        if (end != nullptr) {
            echoed_ = end;
        }
    }
    void EndBlock() override;

    // In the table's encoding.
    [[nodiscard]] std::string Field(std::string_view text) const override;
    // Without making a string of the field, as a report may write one for each cell.
    void WriteField(std::string_view text) override;
    void WriteCodePageField(std::string_view text) override;

    [[nodiscard]] bool Commit() override;

    [[nodiscard]] const ReportFile& File() const noexcept override { return file_; }

    [[nodiscard]] int Error() const noexcept override {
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
