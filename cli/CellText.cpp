// SPDX-License-Identifier: MIT
#include "cli/CellText.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "checks/reasons.h"
#include "cli/batch.h"
#include "cli/batch_parts.h"
#include "cli/kinds.h"

namespace cli {

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

CellText::CellText(bool utf8)
    : utf8_(utf8),
      converted_(utf8 ? new char[kBlockSize + codepage::Utf8ToWindows1253::kMaxHeld] : nullptr) {
    text_.reserve(kKept);
}

void CellText::Start(bool normalise, Kind kind) noexcept {
    nothing_ = true;
    converting_ = false;
    questionBefore_ = false;
    replaced_.clear();
    normalise_ = normalise;
    kind_ = kind;
    streaming_ = false;
    normalised_ = false;
    prefix_ = FactsOf(kind).prefix;
    prefixDone_ = true;
    text_.clear();
    long_ = false;
}

void CellText::Append(std::string_view bytes) {
    nothing_ = nothing_ && bytes.empty();
    if (utf8_ && (converting_ || !IsAscii(bytes))) {
        converting_ = true;
        // A piece is at most a block.
        AppendCodePage({converted_.get(), converter_.Convert(bytes, converted_.get())});
        return;
    }
    // A "?" is never taken away, so the first of the text may come before the converter's.
    questionBefore_ = questionBefore_ || (utf8_ && bytes.find('?') != std::string_view::npos);
    AppendCodePage(bytes);
}

checks::CheckText CellText::Text(bool numberCell) {
    if (converting_) {
        if (!questionBefore_) {
            replaced_ = converter_.FirstReplaced();
        }
        char held[codepage::Utf8ToWindows1253::kMaxHeld];
        AppendCodePage({held, converter_.Finish(held)});
    }
    if (!prefixDone_) {
        // The start of the prefix alone, "G", is no prefix.
        prefixDone_ = true;
        Keep(prefixSeen_);
    }
    // A cell of the kind's number of digits, as most are, is as Normalise would leave it.
    if (normalise_ && !streaming_ &&
        !(text_.size() == static_cast<std::size_t>(FactsOf(kind_).length) &&
          std::all_of(text_.begin(), text_.end(), [](char c) { return c >= '0' && c <= '9'; }))) {
        Normalise(text_, kind_, normalisation_, numberCell);
        normalised_ = true;
        return normalisation_.text;
    }
    if (!long_) {
        return text_;
    }
    const checks::CheckText standIn = longText_.Text();
    standInBlanks_ = 0;
    while (standInBlanks_ < standIn.size() && IsBlank(standIn[standInBlanks_])) {
        ++standInBlanks_;
    }
    return standIn;
}

checks::Reason CellText::Corrected(checks::Reason reason) const noexcept {
    if (normalised_) {
        if (reason.fault == checks::Fault::kLeadingZeroLost) {
            reason.fault = checks::Fault::kLength;
        }
        if (reason.position > 0 && reason.position <= normalisation_.origin.size()) {
            reason.position = normalisation_.origin[reason.position - 1] + 1;
        }
        return reason;
    }
    if (!long_) {
        return reason;
    }
    if (reason.fault == checks::Fault::kLength) {
        reason.length = longSize_ - leadingBlanks_ - trailingBlanks_;
    }
    if (reason.position > 0) {
        // Past the blanks that the stand-in kept of those before the cell's first other byte.
        reason.position = reason.position - standInBlanks_ + leadingBlanks_;
    }
    return reason;
}

void CellText::AppendCodePage(std::string_view bytes) {
    if (normalise_ && !streaming_) {
        if (text_.size() + bytes.size() <= kKept) {
            text_.append(bytes);
            return;
        }
        // Too long to keep whole: no number, but judged as one without its separators.
        streaming_ = true;
        prefixSeen_.clear();
        prefixDone_ = prefix_.empty();
        const std::string kept = std::move(text_);
        text_.clear();
        Stream(kept);
    }
    if (streaming_) {
        Stream(bytes);
        return;
    }
    Keep(bytes);
}

void CellText::Stream(std::string_view bytes) {
    while (!bytes.empty()) {
        const char c = bytes.front();
        if (checks::IsSeparator(c)) {
            bytes.remove_prefix(1);
            continue;
        }
        if (!prefixDone_ && !(prefixSeen_.empty() && IsBlank(c))) {
            bytes.remove_prefix(1);
            if (Upper(c) == prefix_[prefixSeen_.size()]) {
                prefixSeen_ += c;
                prefixDone_ = prefixSeen_.size() == prefix_.size();
                continue;
            }
            prefixDone_ = true;
            Keep(prefixSeen_);
            Keep({&c, 1});
            continue;
        }
        // The run of bytes up to the next separator, whole: most often the rest of the cell.
        std::size_t run = 1;
        while (prefixDone_ && run < bytes.size() && !checks::IsSeparator(bytes[run])) {
            ++run;
        }
        Keep(bytes.substr(0, run));
        bytes.remove_prefix(run);
    }
}

void CellText::Keep(std::string_view bytes) {
    if (!long_ && text_.size() + bytes.size() <= kKept) {
        text_.append(bytes);
        return;
    }
    if (!long_) {
        long_ = true;
        longText_.Clear();
        longSize_ = 0;
        leadingBlanks_ = 0;
        trailingBlanks_ = 0;
        const std::string kept = text_;
        text_.clear();
        Keep(kept);
    }
    longText_.Append(bytes);
    for (const char c : bytes) {
        ++longSize_;
        if (!IsBlank(c)) {
            trailingBlanks_ = 0;
        } else if (leadingBlanks_ + 1 == longSize_) {
            ++leadingBlanks_;
        } else {
            ++trailingBlanks_;
        }
    }
}

}  // namespace cli
