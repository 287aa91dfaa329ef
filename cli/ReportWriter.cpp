// SPDX-License-Identifier: MIT
#include "cli/ReportWriter.h"

#include <algorithm>

#include "cli/batch_parts.h"

#include "codepage/Utf8ToWindows1253.h"
#include "codepage/windows1253.h"

namespace cli {

// The buffer writes to the descriptor of file_, so file_ has to be opened first; it is, being
// declared before out_.
ReportWriter::ReportWriter(std::string target)
    : file_(std::move(target)), out_(std::make_unique<OutputBuffer>(file_.Descriptor())) {}

std::string ReportWriter::Field(std::string_view text) const {
    std::string field;
    AppendField(text, field);
    return field;
}

void ReportWriter::WriteField(std::string_view text) {
    scratch_.clear();
    AppendField(text, scratch_);
    out_->Append(scratch_);
}

void ReportWriter::WriteCodePageField(std::string_view text) {
    scratch_.clear();
    // ASCII bytes are the same in the code page and in UTF-8. Only a non-ASCII text bound for a
    // UTF-8 table is converted; in a code-page table the text goes as it is.
    if (utf8_ && !IsAscii(text)) {
        AppendQuoted(codepage::Windows1253ToUtf8(text), scratch_);
    } else {
        AppendQuoted(text, scratch_);
    }
    out_->Append(scratch_);
}

void ReportWriter::AppendField(std::string_view text, std::string& into) const {
    // A UTF-8 text that is plain ASCII, or bound for a UTF-8 table, goes as it is. Otherwise it is
    // converted into room for its own size plus kMaxHeld, the most the converter holds back until
    // Finish. The room is then cut to the bytes written.
    if (utf8_ || IsAscii(text)) {
        AppendQuoted(text, into);
        return;
    }
    std::string converted(text.size() + codepage::Utf8ToWindows1253::kMaxHeld, '\0');
    codepage::Utf8ToWindows1253 converter;
    std::size_t size = converter.Convert(text, converted.data());
    size += converter.Finish(converted.data() + size);
    converted.resize(size);
    AppendQuoted(converted, into);
}

void ReportWriter::AppendQuoted(std::string_view bytes, std::string& into) const {
    into += separator_;
    // Quoted only when it must be, as most fields are digits and words.
    const char separator = separator_;
    // With ';' as separator, 1204 becomes ";1204", 12;3 becomes ";"12;3"" and a"b becomes
    // ";"a""b"".
    if (std::none_of(bytes.begin(), bytes.end(), [separator](char c) {
            return c == separator || c == '"' || c == '\r' || c == '\n';
        })) {
        into += bytes;
        return;
    }
    into += '"';
    for (const char c : bytes) {
        into += c;
        if (c == '"') {
            into += '"';
        }
    }
    into += '"';
}

// A null end means the cell ended with the blocks before, so its bytes are already out. The fields
// then follow straight after what has been echoed.
void ReportWriter::AfterCell(const char* end, std::string_view fields) {
    if (end != nullptr) {
        out_->Append({echoed_, static_cast<std::size_t>(end - echoed_)});
        echoed_ = end;
    }
    out_->Append(fields);
}

void ReportWriter::EndBlock() {
    // What is left after the last AfterCell or SkipTo goes out; the next StartBlock sets echoed_
    // again.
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
    // The flush comes first, so that a failed write shows in Error() before the file is committed.
    // A failure leaves the file uncommitted.
    return Error() == 0 && file_.Commit();
}

}  // namespace cli
