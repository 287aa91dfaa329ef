// SPDX-License-Identifier: MIT
#include "cli/TableReader.h"

#include <cstring>

namespace cli {

namespace {

constexpr std::string_view kCr = "\r";

}  // namespace

TableReader::TableReader(char separator, std::span<const int> wanted, std::uint64_t firstLine,
                         Handler& handler)
    : separator_(separator),
      wanted_(wanted),
      handler_(handler),
      line_(firstLine),
      rowLine_(firstLine) {
    // Only these bytes stop a scan. In quotes a "\r" is plain text, and the separator and line
    // feed are only counted.
    outside_[static_cast<unsigned char>(separator)] = kSeparator;
    outside_[static_cast<unsigned char>('\n')] = kLineFeed;
    outside_[static_cast<unsigned char>('\r')] = kCarriageReturn;
    // NUL stops both scans, so that it can be reported as a fault.
    outside_[0] = kNul;
    inside_[static_cast<unsigned char>(separator)] = kSeparator;
    inside_[static_cast<unsigned char>('"')] = kQuote;
    inside_[static_cast<unsigned char>('\n')] = kLineFeed;
    inside_[0] = kNul;
}

TableReader::Fault TableReader::Read(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Where a NUL byte stops the reading, or the end.
    const void* const nul = std::memchr(p, '\0', bytes.size());
    const char* const clean = nul == nullptr ? end : static_cast<const char*>(nul);
    while (p < end) {
        // The fast path is taken only at the very start of a row, with nothing carried over from
        // the block before.
        if (state_ == State::kFieldStart && field_ == 0 && !rowStarted_) {
            // Most rows lie whole in the block and hold no quote: their fields are split with
            // memchr, the rest byte by byte.
            const void* const lineFeed = std::memchr(p, '\n', static_cast<std::size_t>(clean - p));
            if (lineFeed != nullptr) {
                const char* const lf = static_cast<const char*>(lineFeed);
                if (std::memchr(p, '"', static_cast<std::size_t>(lf - p)) == nullptr) {
                    // A "\r\n" end is cut off: "a;b\r\n" is read as the row "a;b". A row with no
                    // line feed left in the block goes byte by byte.
                    ReadRow(p, lf > p && lf[-1] == '\r' ? lf - 1 : lf);
                    p = lf + 1;
                    if (!EndRow()) {
                        return Fault::kStopped;
                    }
                    continue;
                }
            }
        }
        switch (state_) {
            case State::kFieldStart:
                rowStarted_ = true;
                // A quote opens a quoted field only as its first byte; anywhere else outside_ has
                // no entry for it, so it is plain content.
                if (*p == '"') {
                    quoteLine_ = line_;
                    quotedSeparators_ = 0;
                    state_ = State::kQuoted;
                    ++p;
                    break;
                }
                state_ = State::kUnquoted;
                [[fallthrough]];
            case State::kUnquoted: {
                const char* const start = p;
                while (p < end && outside_[static_cast<unsigned char>(*p)] == kPlain) {
                    ++p;
                }
                if (p > start) {
                    Content({start, static_cast<std::size_t>(p - start)});
                }
                // The block ended inside the field; the state stays kUnquoted for the next block.
                if (p == end) {
                    break;
                }
                switch (outside_[static_cast<unsigned char>(*p)]) {
                    case kSeparator:
                        EndField(p);
                        ++field_;
                        state_ = State::kFieldStart;
                        break;
                    case kLineFeed:
                        EndField(p);
                        if (!EndRow()) {
                            return Fault::kStopped;
                        }
                        break;
                    case kCarriageReturn:
                        // The "\r" is held back: only "\r\n" ends a row, and a lone "\r" is later
                        // kept as content.
                        state_ = State::kCrSeen;
                        break;
                    default:
                        // Only NUL is left, since the three other stopping bytes are handled
                        // above.
                        return Faulted(Fault::kNulByte, line_);
                }
                ++p;
                break;
            }
            case State::kQuoted: {
                const char* const start = p;
                for (; p < end; ++p) {
                    const unsigned char kind = inside_[static_cast<unsigned char>(*p)];
                    if (kind == kLineFeed) {
                        // Line feeds inside quotes still count as lines, so that later rows keep
                        // their line numbers.
                        ++line_;
                    } else if (kind == kSeparator) {
                        ++quotedSeparators_;
                    } else if (kind != kPlain) {
                        break;
                    }
                }
                if (p > start) {
                    Content({start, static_cast<std::size_t>(p - start)});
                }
                if (p == end) {
                    break;
                }
                // Only a quote or a NUL stops the quoted scan.
                if (*p != '"') {
                    return Faulted(Fault::kNulByte, line_);
                }
                state_ = State::kQuoteSeen;
                ++p;
                break;
            }
            case State::kQuoteSeen:
                // A doubled quote gives one quote as content. Any other byte closes the field, and
                // what follows joins it unquoted, so "ab"c reads as abc.
                if (*p == '"') {
                    Content({p, 1});
                    state_ = State::kQuoted;
                    ++p;
                } else {
                    EndQuoted();
                    state_ = State::kUnquoted;
                }
                break;
            case State::kCrSeen:
                if (*p == '\n') {
                    // The field ends before its "\r", which may have ended the last block.
                    EndField(p > bytes.data() ? p - 1 : nullptr);
                    if (!EndRow()) {
                        return Fault::kStopped;
                    }
                    ++p;
                } else {
                    // A lone "\r" becomes content, and p stays put, so its next byte is read as
                    // unquoted text.
                    KeepCr();
                    state_ = State::kUnquoted;
                }
                break;
        }
    }
    return Fault::kNone;
}

// At the end of the input, a quote still open faults at the line where it opened. After a final
// line feed, nothing is left and no row is added.
TableReader::Fault TableReader::Finish() {
    switch (state_) {
        case State::kQuoted:
            return Faulted(Fault::kUnclosedQuote, quoteLine_);
        case State::kCrSeen:
            KeepCr();
            break;
        case State::kFieldStart:
            if (!rowStarted_) {
                return Fault::kNone;
            }
            break;
        case State::kQuoteSeen:
            EndQuoted();
            break;
        case State::kUnquoted:
            break;
    }
    EndField(nullptr);
    // The last row, which had no line end. What RowEnd returns is not used, as nothing follows it.
    handler_.RowEnd(field_ + 1);
    state_ = State::kFieldStart;
    rowStarted_ = false;
    rowHasContent_ = false;
    return Fault::kNone;
}

void TableReader::ReadRow(const char* start, const char* end) {
    rowStarted_ = true;
    for (;;) {
        const void* const found =
            std::memchr(start, separator_, static_cast<std::size_t>(end - start));
        const char* const fieldEnd = found == nullptr ? end : static_cast<const char*>(found);
        // An empty field gives no content, only its end.
        if (fieldEnd > start) {
            Content({start, static_cast<std::size_t>(fieldEnd - start)});
        }
        EndField(fieldEnd);
        if (fieldEnd == end) {
            return;
        }
        ++field_;
        start = fieldEnd + 1;
    }
}

void TableReader::EndField(const char* end) {
    if (Wanted()) {
        handler_.CellEnd(field_, end);
    }
}

bool TableReader::EndRow() {
    ++line_;
    // field_ is the index of the last field: fields 0 to 2 make 3.
    const std::size_t fields = field_ + 1;
    field_ = 0;
    state_ = State::kFieldStart;
    rowStarted_ = false;
    const bool goOn = handler_.RowEnd(fields);
    // rowLine_ moves to the next row's first line only after RowEnd has run.
    rowLine_ = line_;
    rowHasContent_ = false;
    return goOn;
}

void TableReader::EndQuoted() {
    // Only a quoted field that spanned line breaks is told, with its first and last lines and the
    // separators inside it.
    if (line_ > quoteLine_) {
        handler_.QuotedLines(quoteLine_, line_, quotedSeparators_);
    }
}

void TableReader::KeepCr() {
    Content(kCr);
}

void TableReader::Content(std::string_view bytes) {
    rowHasContent_ = true;
    if (Wanted()) {
        handler_.CellPart(bytes);
    }
}

}  // namespace cli
