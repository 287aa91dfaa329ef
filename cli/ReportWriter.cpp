// SPDX-License-Identifier: MIT
#include "cli/ReportWriter.h"

#include <algorithm>

#include "cli/batch_parts.h"

#include "codepage/Utf8ToWindows1253.h"

namespace cli {

ReportWriter::ReportWriter(std::string target)
    : file_(std::move(target)), out_(std::make_unique<OutputBuffer>(file_.Descriptor())) {}

std::string ReportWriter::Field(std::string_view text) const {
    std::string field(1, separator_);
    if (utf8_ || IsAscii(text)) {
        field += text;
    } else {
        codepage::Utf8ToWindows1253 converter;
        field.resize(1 + text.size() + codepage::Utf8ToWindows1253::kMaxHeld);
        std::size_t size = 1 + converter.Convert(text, field.data() + 1);
        size += converter.Finish(field.data() + size);
        field.resize(size);
    }
    // Quoted only when it must be, as most fields are digits and words.
    const char separator = separator_;
    if (std::none_of(field.begin() + 1, field.end(), [separator](char c) {
            return c == separator || c == '"' || c == '\r' || c == '\n';
        })) {
        return field;
    }
    std::string quoted(1, separator_);
    quoted += '"';
    for (auto c = field.begin() + 1; c != field.end(); ++c) {
        quoted += *c;
        if (*c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

void ReportWriter::AfterCell(const char* end, std::string_view fields) {
    if (end != nullptr) {
        out_->Append({echoed_, static_cast<std::size_t>(end - echoed_)});
        echoed_ = end;
    }
    out_->Append(fields);
}

void ReportWriter::EndBlock() {
    out_->Append({echoed_, static_cast<std::size_t>(blockEnd_ - echoed_)});
    echoed_ = blockEnd_;
}

std::string ReportSink::AddedHeadings(std::string_view heading, bool normalised, bool bank) const {
    const std::string named(heading);
    return Field(named + ": έλεγχος") +
           (normalised ? Field(named + ": όπως ελέγχθηκε") : std::string()) +
           Field(named + ": αιτία") + (bank ? Field(named + ": τράπεζα") : std::string());
}

bool ReportWriter::Commit() {
    out_->Flush();
    return Error() == 0 && file_.Commit();
}

}  // namespace cli
