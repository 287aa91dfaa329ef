// SPDX-License-Identifier: MIT
#include "cli/ReportWriter.h"

#include "codepage/Utf8ToWindows1253.h"

namespace cli {

ReportWriter::ReportWriter(std::string target)
    : file_(std::move(target)), out_(std::make_unique<OutputBuffer>(file_.Descriptor())) {}

std::string ReportWriter::Field(std::string_view text) const {
    std::string encoded;
    if (utf8_) {
        encoded = text;
    } else {
        codepage::Utf8ToWindows1253 converter;
        encoded.resize(text.size() + codepage::Utf8ToWindows1253::kMaxHeld);
        std::size_t size = converter.Convert(text, encoded.data());
        size += converter.Finish(encoded.data() + size);
        encoded.resize(size);
    }
    std::string field(1, separator_);
    if (encoded.find_first_of(std::string{separator_, '"', '\r', '\n'}) == std::string::npos) {
        return field + encoded;
    }
    field += '"';
    for (const char c : encoded) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + '"';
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

std::string ReportWriter::AddedHeadings(std::string_view heading, bool normalised,
                                        bool bank) const {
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
