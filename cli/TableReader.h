// SPDX-License-Identifier: MIT
// The fields of a delimited table, as RFC 4180 writes them and spreadsheets save them, read from
// blocks of any size in one pass: a field is quoted when it holds the separator, a quote or a
// line break, with "" for a quote inside it, so that a row may span several lines; a row ends
// in "\n" or "\r\n". Only the fields asked for are handed on, in pieces that view the block, so
// that a field of any length takes no memory. Spreadsheets read some faults leniently, and so
// does this: a quote inside an unquoted field, or bytes after a closing quote, are part of the
// field. A NUL byte, which no text table holds, and a quote that is never closed are faults.
// It only splits bytes into fields: what the fields mean, and the table's bytes written again,
// are for its handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace cli {

class TableReader {
public:
    // What the reader finds, in the order of the table.
    class Handler {
    public:
        // The next bytes of the content of a field asked for: without its quotes, "" as one ".
        virtual void CellPart(std::string_view bytes) = 0;
        // The field asked for, number `field` from 0 in its row, ends at `end` in the bytes
        // being read, just after its last byte (its closing quote included); null when it ended
        // with the bytes read before: before a "\r" that ended them, or at the table's end.
        virtual void CellEnd(std::size_t field, const char* end) = 0;
        // The row ends, with `fields` fields. False stops the reading.
        virtual bool RowEnd(std::size_t fields) = 0;
        // A quoted field that holds a line break closes its quotes: it began on line `first`,
        // they close on line `last`, and it holds `separators` separators. Nothing, by default.
        virtual void QuotedLines([[maybe_unused]] std::uint64_t first,
                                 [[maybe_unused]] std::uint64_t last,
                                 [[maybe_unused]] std::uint64_t separators) {}

    protected:
        ~Handler() = default;
    };

    enum class Fault {
        kNone,
        kStopped,        // the handler stopped the reading
        kNulByte,        // on FaultLine()
        kUnclosedQuote,  // opened on FaultLine()
    };

    // Reads a table whose fields are separated by `separator` and whose first row begins on line
    // `firstLine`. Field i of each row is handed on when `wanted[i]` is not negative, every field
    // when `wanted` is empty.
    TableReader(char separator, std::span<const int> wanted, std::uint64_t firstLine,
                Handler& handler);

    // Reads the next bytes of the table, which need stay valid only during the call.
    [[nodiscard]] Fault Read(std::string_view bytes);

    // Ends the table: a row without its line end is a row.
    [[nodiscard]] Fault Finish();

    // The line on which the row being read began, from the first line of the table.
    [[nodiscard]] std::uint64_t RowLine() const noexcept { return rowLine_; }
    // Whether a field of the row being read holds a byte so far: during RowEnd, whether it is
    // not a blank row, its fields all empty, as spreadsheets leave at the end of a table.
    [[nodiscard]] bool RowHasContent() const noexcept { return rowHasContent_; }
    // The line of the last fault.
    [[nodiscard]] std::uint64_t FaultLine() const noexcept { return faultLine_; }

private:
    enum class State {
        kFieldStart,
        kUnquoted,  // in an unquoted field, or after a quoted one's closing quote
        kQuoted,
        kQuoteSeen,  // in a quoted field, after a quote: its end or the first of ""
        kCrSeen,     // after a "\r" outside quotes: a line end if "\n" follows
    };
    // The bytes that end a run of plain bytes, outside quotes and inside them.
    enum : unsigned char { kPlain, kSeparator, kQuote, kLineFeed, kCarriageReturn, kNul };

    [[nodiscard]] bool Wanted() const noexcept {
        return wanted_.empty() || (field_ < wanted_.size() && wanted_[field_] >= 0);
    }
    // Reads the row from `start` to `end`, its line end left out, which holds no quote.
    void ReadRow(const char* start, const char* end);
    // The current field ends at `end` in the block, or at the end of what has been read when
    // null.
    void EndField(const char* end);
    // The line feed after the current field ends its row; false when the handler stops.
    [[nodiscard]] bool EndRow();
    // The quotes of the current field have closed.
    void EndQuoted();
    // A "\r" seen outside quotes is part of the field after all.
    void KeepCr();
    // The next bytes of a field's content.
    void Content(std::string_view bytes);
    [[nodiscard]] Fault Faulted(Fault fault, std::uint64_t line) noexcept {
        faultLine_ = line;
        return fault;
    }

    char separator_;
    unsigned char outside_[256] = {};  // the class of each byte outside quotes
    unsigned char inside_[256] = {};   // and inside them
    std::span<const int> wanted_;
    Handler& handler_;
    State state_ = State::kFieldStart;
    std::size_t field_ = 0;               // the number of the current field in its row, from 0
    bool rowStarted_ = false;             // some byte of the current row has been read
    bool rowHasContent_ = false;          // some byte of a field's content
    std::uint64_t line_;                  // the line being read
    std::uint64_t rowLine_;               // the line on which the current row began
    std::uint64_t quoteLine_ = 0;         // the line on which the current quoted field began
    std::uint64_t quotedSeparators_ = 0;  // the separators inside it
    std::uint64_t faultLine_ = 0;
};

}  // namespace cli
