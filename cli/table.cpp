// SPDX-License-Identifier: MIT
#include "cli/table.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CellText.h"
#include "cli/Findings.h"
#include "cli/Progress.h"
#include "cli/ReportWriter.h"
#include "cli/TableReader.h"
#include "cli/Workbook.h"
#include "cli/XlsxReport.h"
#include "cli/ZipArchive.h"
#include "cli/batch.h"
#include "cli/batch_parts.h"
#include "cli/columns.h"
#include "cli/judgement.h"
#include "cli/reason_text.h"
#include "cli/sniff.h"
#include "cli/system_io.h"
#include "cli/translation.h"
#include "codepage/windows1253.h"

namespace cli {

namespace {

// The most lines that a quoted field spans without a warning, as an address or a note may.
constexpr std::uint64_t kQuotedLinesUnwarned = 3;
// How often a library's caller is told how far the reading is, at most.
constexpr std::chrono::milliseconds kReadTold(50);
// The significant digits that a spreadsheet keeps of a number: an IBAN's others are gone.
constexpr std::size_t kNumberDigits = 15;

// Reads the next bytes of the table, from its workbook if it has one, else from `fd`.
long ReadMore(Workbook* workbook, int fd, char* bytes, std::size_t size) {
    if (workbook != nullptr) {
        errno = 0;
        return workbook->Read(bytes, size);
    }
    return ReadBytes(fd, bytes, size);
}

// A file that the table mode opened itself, closed when another takes its place.
class OwnedFile {
public:
    OwnedFile() = default;
    ~OwnedFile() { Reset(-1); }
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;

    void Reset(int fd) {
        if (fd_ >= 0) {
            CloseFile(fd_);
        }
        fd_ = fd;
    }
    [[nodiscard]] int Get() const noexcept { return fd_; }

private:
    int fd_ = -1;
};

// Reads into `block` until it holds `size` bytes or the input ends; the count, or -1.
long ReadFully(Workbook* workbook, int fd, char* block, std::size_t size) {
    std::size_t held = 0;
    while (held < size) {
        const long count = ReadMore(workbook, fd, block + held, size - held);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (count == 0) {
            break;
        }
        held += static_cast<std::size_t>(count);
    }
    return static_cast<long>(held);
}

// Copies the workbook that the pipe `fd` gives, whose first `size` bytes are in `block`, of
// `blockSize`, into an unnamed file, which a workbook's reader can read at any offset; false,
// with errno, when it cannot.
bool Spool(int fd, char* block, long size, std::size_t blockSize, OwnedFile& spool) {
    spool.Reset(AnonymousFile());
    if (spool.Get() < 0) {
        return false;
    }
    std::uint64_t copied = 0;
    for (; size > 0; size = ReadFully(nullptr, fd, block, blockSize)) {
        copied += static_cast<std::uint64_t>(size);
        // Past what a zip archive's part may unpack to, it is no workbook but a full disk.
        if (copied > ZipArchive::kMostUnpacked) {
            errno = EFBIG;
            return false;
        }
        if (const int error = WriteAll(spool.Get(), {block, static_cast<std::size_t>(size)})) {
            errno = error;
            return false;
        }
    }
    return size == 0;
}

// The fields of the heading row, as the table holds them.
class HeadingRow final : public TableReader::Handler {
public:
    void CellPart(std::string_view bytes) override { field_.append(bytes); }
    void CellEnd(std::size_t, const char*) override { fields.push_back(std::move(field_)); }
    bool RowEnd(std::size_t) override {
        ended = true;
        return false;
    }

    std::vector<std::string> fields;
    bool ended = false;

private:
    std::string field_;
};

// Reads a table from its source, finds its columns above it, judges each cell of them and hands
// the findings and the report to their sinks: for the batch command, the findings on standard
// output and what is wrong on standard error; for a library's caller, who gives `watcher` and
// `outcome`, nothing but the counts of each column and what is wrong in `outcome`.
class Tables final : public TableReader::Handler {
public:
    Tables(const Options& options, bool terminal, TableWatcher* watcher = nullptr,
           TableOutcome* outcome = nullptr)
        : options_(options),
          findings_(terminal),
          block_(new char[kBlockSize + kMostLackingUtf8]),
          watcher_(watcher),
          outcome_(outcome) {}

    // Checks the table of `fd`, named `fileName`, into `report` if not null; false, when it
    // cannot be read or checked, after saying why.
    bool Check(std::string_view fileName, int fd, ReportSink* report);

    // Flushes the output and prints the summary; the exit status.
    int Finish(bool allChecked);

    // The counts of each column of the last table, in its order.
    [[nodiscard]] std::vector<ColumnTally> Tallies() const;

    void CellPart(std::string_view bytes) override { cell_->Append(bytes); }
    void CellEnd(std::size_t field, const char* end) override;
    bool RowEnd(std::size_t fields) override;
    void QuotedLines(std::uint64_t first, std::uint64_t last, std::uint64_t separators) override;

private:
    // Tells the user on standard error, after the table's name and `line` unless it is 0,
    // what is wrong with the table, what may be, or which columns are checked.
    void Tell(std::uint64_t line, std::string_view what) const;
    // Says what is wrong with the table: Tell for the batch command, `status` and `what` in the
    // outcome for a library's caller.
    void Fail(std::uint64_t line, std::string_view what,
              TableOutcome::Status status = TableOutcome::Status::kUnreadable) const;
    // What may be wrong, or which columns are checked: for the batch command alone.
    void Note(std::uint64_t line, std::string_view what) const {
        if (outcome_ == nullptr) {
            Tell(line, what);
        }
    }
    // Tells the watcher that `done` bytes are read, at most every kReadTold; false when it stops
    // the check.
    [[nodiscard]] bool Watch(std::uint64_t done);
    // The heading row at the start of `table`, UTF-8; nothing, after saying why, when it cannot
    // be read. `atEnd`: `table` is the whole table.
    std::optional<std::vector<std::string>> Headings(std::string_view table, bool atEnd) const;
    // Reads the table's rows from `table`, its first bytes after the heading row's start, and the
    // rest of `fd`; false, after saying why, when they cannot be read.
    bool ReadRows(int fd, std::string_view table, bool atEnd);
    // The cell of the next field asked for starts after `field`.
    void StartCellAfter(std::size_t field);
    // Judges the cell of the column `slot` in columns_, the row's field `field`, which ends at
    // `end` (see CellEnd).
    void Judge(std::size_t slot, std::size_t field, const char* end);
    // Why the cell `text` of `kind`, judged not well formed, is not; `numberCell`: a workbook
    // holds it as a number.
    [[nodiscard]] std::string Why(const KindFacts& kind, checks::CheckText text,
                                  bool numberCell) const;
    // True when nothing but separators and empty quoted fields follows `end` to the end of its
    // row, which lies in the block unless it is longer than half a block.
    [[nodiscard]] bool RestIsEmpty(const char* end) const;
    void Print(std::size_t slot, std::string_view outcome, std::string_view detail) {
        if (outcome_ != nullptr) {
            return;
        }
        const std::uint64_t line = reader_->RowLine();
        findings_.Print(shownName_, workbook_ ? workbook_->RowOf(line) : line,
                        &shownHeadings_[slot], outcome, detail);
    }
    // Why the table could not be read: the workbook's fault, or errno's.
    [[nodiscard]] std::string ReadFault() const {
        return workbook_ && !workbook_->Error().empty() ? workbook_->Error() : std::strerror(errno);
    }
    // What a finding adds when `normalised`, if not null, had its leading zeros put back.
    static std::string Restored(const Normalised* normalised);
    // The bank of the well-formed IBAN `text`, shown and as a report's field.
    const std::pair<std::string, std::string>& Bank(checks::CheckText text);

    const Options& options_;
    Findings findings_;
    std::unique_ptr<char[]> block_;
    std::uint64_t checked_ = 0;  // the tables checked to their end
    TableWatcher* watcher_;
    TableOutcome* outcome_;

    // Of the current table:
    std::string name_;
    std::string shownName_;  // as standard output shows it
    // The workbook that the table is a sheet of, which gives its bytes in place of the file's,
    // and the file that holds it when it came through a pipe. Declared in this order, the
    // workbook goes before its file.
    OwnedFile spool_;
    std::unique_ptr<Workbook> workbook_;
    TableFormat format_;
    std::size_t headingSeparators_ = 0;  // the separators of the heading row
    std::vector<CheckedColumn> columns_;
    // Of columns_, what each has judged; added to the findings' once the table is read.
    std::vector<Tally> tallies_;
    std::vector<std::string> shownHeadings_;  // of columns_, as findings name them
    std::vector<std::string> addedHeadings_;  // of columns_, their new fields in a report
    // The index in columns_ of each field; columns_.size() for one that an earlier report added,
    // which is left out; -1 for the others.
    std::vector<int> slotOf_;
    std::vector<std::size_t> nextWanted_;  // the first field checked from each on
    std::optional<CellText> cell_;
    const TableReader* reader_ = nullptr;
    ReportSink* report_ = nullptr;
    bool inHeading_ = true;
    bool blankRow_ = false;  // the row being read has been found blank
    std::uint64_t rows_ = 0;
    std::uint64_t total_ = 0;  // the bytes to read, for the watcher; 0 when not known
    std::chrono::steady_clock::time_point nextRead_;  // when the watcher is told next
    // The end of the block being read, and whether it is the table's last.
    const char* blockEnd_ = nullptr;
    bool lastBlock_ = true;
    Judgement judgement_;                   // of the last cell
    std::string wellFormedField_;           // a report's verdict field of a well-formed text
    std::string wellFormedFields_;          // a report's new fields after a well-formed AFM or AMKA
    std::vector<std::string> blankFields_;  // of columns_, a report's new fields in a blank row
    // By bank code, the text of each bank seen.
    std::array<std::optional<std::pair<std::string, std::string>>, 1000> banks_;
};

void Tables::Tell(std::uint64_t line, std::string_view what) const {
    std::string where = name_;
    if (line > 0) {
        where += ':';
        where += std::to_string(line);
    }
    // What is wrong may quote the table: a sheet's name, a cell, a heading.
    WriteError(ForStandardError(where) + ": " + ForStandardError(what));
}

void Tables::Fail(std::uint64_t line, std::string_view what, TableOutcome::Status status) const {
    if (outcome_ == nullptr) {
        Tell(line, what);
        return;
    }
    outcome_->status = status;
    outcome_->detail = what;
}

bool Tables::Watch(std::uint64_t done) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextRead_) {
        nextRead_ = now + kReadTold;
        watcher_->Read(done, total_);
    }
    return !watcher_->Cancelled();
}

bool Tables::Check(std::string_view fileName, int fd, ReportSink* report) {
    name_ = fileName;
    shownName_ = findings_.Shown(fileName);
    report_ = report;
    workbook_.reset();
    spool_.Reset(-1);
    char* const block = block_.get();
    long size = ReadFully(nullptr, fd, block, kBlockSize);
    if (size < 0) {
        Fail(0, std::strerror(errno));
        return false;
    }
    if (Workbook::Begins({block, static_cast<std::size_t>(size)})) {
        // A workbook from a pipe (no file, or an empty one, which begins nothing) is kept
        // whole first, as its parts are found from its end.
        if (FileSize(fd) == 0) {
            if (!Spool(fd, block, size, kBlockSize, spool_)) {
                Fail(0, Substituted(_("the workbook that the pipe gives cannot be kept: %s"),
                                    std::strerror(errno)));
                return false;
            }
            fd = spool_.Get();
        }
        std::string error;
        // A library's caller may cancel while a large workbook's shared strings are read.
        bool cancelled = false;
        const std::function<bool()> stopped = [this, &cancelled] {
            return cancelled = watcher_->Cancelled();
        };
        workbook_ = Workbook::Open(fd, options_.sheet, error,
                                   watcher_ != nullptr ? stopped : std::function<bool()>());
        if (cancelled) {
            outcome_->status = TableOutcome::Status::kCancelled;
            return false;
        }
        if (!workbook_) {
            Fail(0, error,
                 Workbook::Protected(fd) ? TableOutcome::Status::kPasswordProtected
                                         : TableOutcome::Status::kUnreadable);
            return false;
        }
        // The findings name the sheet when the workbook has several.
        if (!workbook_->SheetNamed().empty()) {
            name_ += ':';
            name_ += workbook_->SheetNamed();
            shownName_ = findings_.Shown(name_);
        }
        size = ReadFully(workbook_.get(), fd, block, kBlockSize);
        if (size < 0) {
            Fail(0, ReadFault());
            return false;
        }
    } else if (!options_.sheet.empty()) {
        Note(0, _("--sheet names a workbook's sheet: this is a text table, checked whole"));
    }
    bool atEnd = static_cast<std::size_t>(size) < kBlockSize;
    // A sequence that the block's end cuts is judged with the bytes after it.
    const std::size_t lacking =
        atEnd || options_.encoding ? 0 : LackingUtf8({block, static_cast<std::size_t>(size)});
    if (lacking > 0) {
        const long more = ReadFully(workbook_.get(), fd, block + size, lacking);
        if (more < 0) {
            Fail(0, ReadFault());
            return false;
        }
        size += more;
        atEnd = static_cast<std::size_t>(more) < lacking;
    }
    const std::string_view first(block, static_cast<std::size_t>(size));
    if (workbook_) {
        // The CSV that the workbook gives: UTF-8 after a byte-order mark, with ';'.
        format_ = {true, ';', 3, workbook_->FirstRow()};
    } else {
        const Sniffed sniffed = SniffTable(first, options_);
        if (sniffed.fault != nullptr) {
            Fail(sniffed.faultLine, sniffed.fault);
            return false;
        }
        format_ = sniffed.format;
    }
    const std::string_view table = first.substr(format_.start);
    const std::optional<std::vector<std::string>> headings = Headings(table, atEnd);
    if (!headings) {
        return false;
    }
    std::string error;
    columns_ = options_.byHeadings ? ColumnsByKind(*headings, error)
                                   : FindColumns(*headings, options_.columns, error);
    if (columns_.empty()) {
        Fail(0, error, TableOutcome::Status::kNoKnownHeading);
        if (outcome_ != nullptr) {
            outcome_->headings = *headings;
        }
        return false;
    }
    if (options_.byHeadings) {
        Note(0, Substituted(_("checks the columns %s"), Described(columns_)));
    }
    tallies_.assign(columns_.size(), {});
    headingSeparators_ = headings->size() - 1;
    slotOf_.assign(headings->size(), -1);
    shownHeadings_.clear();
    addedHeadings_.clear();
    for (std::size_t slot = 0; slot < columns_.size(); ++slot) {
        const CheckedColumn& column = columns_[slot];
        slotOf_[column.field] = static_cast<int>(slot);
        shownHeadings_.push_back(findings_.Shown(column.heading));
        // The fields that a report of this table added after the column are replaced.
        const std::size_t added = report_ != nullptr ? AddedAfter(*headings, column) : 0;
        for (std::size_t field = column.field + 1; field <= column.field + added; ++field) {
            if (slotOf_[field] < 0) {
                slotOf_[field] = static_cast<int>(columns_.size());
            }
        }
    }
    // The fields after the last one checked are not asked for.
    while (!slotOf_.empty() && slotOf_.back() < 0) {
        slotOf_.pop_back();
    }
    nextWanted_.assign(slotOf_.size() + 1, slotOf_.size());
    for (std::size_t i = slotOf_.size(); i-- > 0;) {
        nextWanted_[i] = slotOf_[i] >= 0 ? i : nextWanted_[i + 1];
    }
    if (report_ != nullptr) {
        report_->SetFormat(format_.separator, format_.utf8);
        report_->Write(first.substr(0, format_.start));
        for (const CheckedColumn& column : columns_) {
            addedHeadings_.push_back(
                report_->AddedHeadings(column.heading, options_.normalise, column.kind->hasBank));
        }
        wellFormedField_ = report_->Field(kWellFormed);
        wellFormedFields_ = wellFormedField_ + report_->Field("");
        blankFields_.clear();
        for (const CheckedColumn& column : columns_) {
            const std::size_t fields =
                2 + (options_.normalise ? 1 : 0) + (column.kind->hasBank ? 1 : 0);
            blankFields_.push_back(std::string(fields, format_.separator));
        }
    }
    const bool read = ReadRows(fd, table, atEnd);
    Tally& counts = findings_.Counts();
    for (const Tally& tally : tallies_) {
        counts.wellFormed += tally.wellFormed;
        counts.notWellFormed += tally.notWellFormed;
        counts.errors += tally.errors;
        counts.empty += tally.empty;
    }
    if (!read) {
        return false;
    }
    ++checked_;
    return true;
}

std::vector<ColumnTally> Tables::Tallies() const {
    std::vector<ColumnTally> tallies;
    for (std::size_t slot = 0; slot < columns_.size(); ++slot) {
        const Tally& tally = tallies_[slot];
        tallies.push_back({columns_[slot].heading, columns_[slot].kind->kind, tally.wellFormed,
                           tally.notWellFormed + tally.errors, tally.empty});
    }
    return tallies;
}

std::optional<std::vector<std::string>> Tables::Headings(std::string_view table, bool atEnd) const {
    HeadingRow heading;
    TableReader reader(format_.separator, {}, format_.firstLine, heading);
    TableReader::Fault fault = reader.Read(table);
    if (fault == TableReader::Fault::kNone && atEnd) {
        fault = reader.Finish();
    }
    if (fault == TableReader::Fault::kNulByte || fault == TableReader::Fault::kUnclosedQuote) {
        Fail(reader.FaultLine(),
             fault == TableReader::Fault::kNulByte
                 ? _("a NUL byte, which a text table never holds: save the table as CSV")
                 : _("a quote opened on this line is never closed"));
        return std::nullopt;
    }
    if (!heading.ended) {
        Fail(format_.firstLine, _("the heading row is longer than 256 KiB"));
        return std::nullopt;
    }
    std::vector<std::string> headings;
    for (const std::string& field : heading.fields) {
        bool valid = true;
        if (format_.utf8) {
            valid = IsUtf8(field);
        } else {
            for (const char c : field) {
                valid = valid && codepage::Windows1253Character(static_cast<unsigned char>(c)) !=
                                     codepage::kReplacementCharacter;
            }
        }
        if (!valid) {
            Fail(format_.firstLine, Substituted(_("the heading row is not valid %s: give the "
                                                  "table's encoding with --encoding"),
                                                format_.utf8 ? "UTF-8" : "Windows-1253"));
            return std::nullopt;
        }
        headings.push_back(format_.utf8 ? field : codepage::Windows1253ToUtf8(field));
    }
    return headings;
}

bool Tables::ReadRows(int fd, std::string_view table, bool atEnd) {
    cell_.emplace(format_.utf8);
    TableReader reader(format_.separator, slotOf_, format_.firstLine, *this);
    reader_ = &reader;
    inHeading_ = true;
    blankRow_ = false;
    rows_ = 0;
    StartCellAfter(0);
    char* const block = block_.get();
    TableReader::Fault fault = TableReader::Fault::kNone;
    // The progress on a terminal for the batch command; the watcher is told for a library's.
    std::optional<Progress> progress;
    if (watcher_ == nullptr) {
        progress.emplace(fd);
    } else {
        total_ = workbook_ ? workbook_->FileToRead() : FileSize(fd);
        nextRead_ = std::chrono::steady_clock::now();
    }
    std::uint64_t read = table.size();
    std::size_t held = table.size();
    std::memmove(block, table.data(), held);
    // Each read goes up to its last line end, what follows it with the next: so a row lies whole
    // in the block read unless it is longer than half a block, and no block but the last ends in
    // a "\r", which the next block's "\n" may make a line end before which a cell ends.
    for (;;) {
        std::size_t given = held;
        if (!atEnd) {
            const std::size_t lineFeed = std::string_view(block, held).rfind('\n');
            const std::size_t after =
                lineFeed == std::string_view::npos ? held : held - lineFeed - 1;
            given = after < kBlockSize / 2 ? held - after : held - (block[held - 1] == '\r');
        }
        if (given > 0) {
            blockEnd_ = block + given;
            lastBlock_ = atEnd;
            if (report_ != nullptr) {
                report_->StartBlock({block, given});
            }
            fault = reader.Read({block, given});
            if (report_ != nullptr) {
                report_->EndBlock();
            }
        }
        if (fault != TableReader::Fault::kNone || atEnd) {
            break;
        }
        held -= given;
        std::memmove(block, block + given, held);
        long count;
        while ((count = ReadMore(workbook_.get(), fd, block + held, kBlockSize - held)) < 0 &&
               errno == EINTR) {
        }
        if (count < 0) {
            Fail(0, ReadFault());
            reader_ = nullptr;
            return false;
        }
        atEnd = count == 0;
        held += static_cast<std::size_t>(count);
        read += static_cast<std::uint64_t>(count);
        const std::uint64_t done = workbook_ ? workbook_->FileRead() : read;
        if (progress) {
            progress->Show(rows_, done);
        } else if (!Watch(done)) {
            outcome_->status = TableOutcome::Status::kCancelled;
            reader_ = nullptr;
            return false;
        }
    }
    if (watcher_ != nullptr) {
        watcher_->Read(workbook_ ? workbook_->FileRead() : read, total_);
    }
    blockEnd_ = nullptr;
    lastBlock_ = true;
    if (fault == TableReader::Fault::kNone) {
        fault = reader.Finish();
    }
    reader_ = nullptr;
    switch (fault) {
        case TableReader::Fault::kNulByte:
            Fail(reader.FaultLine(),
                 _("a NUL byte, which a text table never holds: save the table as CSV"));
            return false;
        case TableReader::Fault::kUnclosedQuote:
            Fail(reader.FaultLine(), _("a quote opened on this line is never closed"));
            return false;
        case TableReader::Fault::kNone:
        case TableReader::Fault::kStopped:
            break;
    }
    if (rows_ == 0) {
        Fail(format_.firstLine, _("the table has its heading row alone, and no rows to check"));
        return false;
    }
    return true;
}

void Tables::StartCellAfter(std::size_t field) {
    const std::size_t next = nextWanted_[std::min(field, nextWanted_.size() - 1)];
    if (next < slotOf_.size()) {
        const auto slot = static_cast<std::size_t>(slotOf_[next]);
        cell_->Start(options_.normalise,
                     slot < columns_.size() ? columns_[slot].kind->kind : Kind::kAfm);
    }
}

void Tables::CellEnd(std::size_t field, const char* end) {
    const auto slot = static_cast<std::size_t>(slotOf_[field]);
    if (slot == columns_.size()) {
        // A field that an earlier report added: left out, its place taken by the new ones.
        report_->SkipTo(end);
    } else if (inHeading_) {
        if (report_ != nullptr) {
            report_->AfterCell(end, addedHeadings_[slot]);
        }
    } else if (blankRow_ || (cell_->Nothing() && !reader_->RowHasContent() && RestIsEmpty(end))) {
        // A blank row is skipped, and stays blank in the report.
        blankRow_ = true;
        if (report_ != nullptr) {
            report_->AfterCell(end, blankFields_[slot]);
        }
    } else {
        Judge(slot, field, end);
    }
    StartCellAfter(field + 1);
}

bool Tables::RestIsEmpty(const char* end) const {
    const char separator = format_.separator;
    const auto lineEnds = [this](const char* at) {
        return at == blockEnd_ || *at == '\n' ||
               (*at == '\r' && at + 1 < blockEnd_ && at[1] == '\n');
    };
    for (const char* at = end == nullptr ? blockEnd_ : end; at != nullptr && at < blockEnd_;) {
        if (lineEnds(at)) {
            return at != blockEnd_ || lastBlock_;
        }
        // A separator, then an empty field or one of two quotes.
        if (*at != separator) {
            return false;
        }
        ++at;
        if (at + 1 < blockEnd_ && at[0] == '"' && at[1] == '"' &&
            (at + 2 == blockEnd_ || at[2] == separator || lineEnds(at + 2))) {
            at += 2;
        }
    }
    return lastBlock_;
}

bool Tables::RowEnd(std::size_t fields) {
    if (inHeading_) {
        inHeading_ = false;
    } else if (blankRow_ || !reader_->RowHasContent()) {
        ++findings_.Counts().blankRows;
        blankRow_ = false;
    } else {
        ++rows_;
        // The cells of a short row that are not there are reported, not judged.
        for (std::size_t field = fields; field < slotOf_.size(); ++field) {
            if (slotOf_[field] >= 0 && static_cast<std::size_t>(slotOf_[field]) < columns_.size()) {
                ++tallies_[static_cast<std::size_t>(slotOf_[field])].errors;
                Print(static_cast<std::size_t>(slotOf_[field]),
                      _("no cell: the row ends before this column"), {});
            }
        }
    }
    StartCellAfter(0);
    return true;
}

void Tables::QuotedLines(std::uint64_t first, std::uint64_t last, std::uint64_t separators) {
    // Past what a cell holds, or a row's worth of separators: most often a quote that opened a
    // field by mistake and took in the rows up to the next quote; never in a workbook's cell.
    if (workbook_) {
        return;
    }
    if (last - first + 1 > kQuotedLinesUnwarned ||
        (headingSeparators_ > 0 && separators >= headingSeparators_)) {
        Note(first, Substituted(_("warning: a quoted field runs from this line to line %s: the "
                                  "lines inside it are one cell, not rows"),
                                std::to_string(last)));
    }
}

void Tables::Judge(std::size_t slot, std::size_t field, const char* end) {
    const KindFacts& kind = *columns_[slot].kind;
    const bool numberCell = workbook_ && workbook_->NumberCell(reader_->RowLine(), field);
    const checks::CheckText text = cell_->Text(numberCell);
    Tally& counts = tallies_[slot];
    if (checks::StripBlanks(text).empty()) {
        ++counts.empty;
        if (!options_.allowEmpty || options_.all) {
            Print(slot, kEmpty, {});
        }
        if (report_ != nullptr) {
            report_->AfterCell(end, {});
            report_->WriteField(kEmpty);
            report_->Write(std::string_view(blankFields_[slot]).substr(1));
        }
        return;
    }
    const bool why = options_.why || report_ != nullptr;
    cli::Judge(kind, text, why, judgement_);
    const Normalised* const normalised = cell_->Normalisation();
    // The text as judged, in the code page, where --normalise changed it.
    const std::string_view asChecked =
        normalised != nullptr && normalised->changed ? std::string_view(normalised->text) : "";
    if (judgement_.outcome == Outcome::kCorrect) {
        ++counts.wellFormed;
        if (options_.all) {
            Print(slot, kWellFormed,
                  options_.why && kind.hasBank ? Bank(text).first : Restored(normalised));
        }
        if (report_ != nullptr) {
            if (options_.normalise) {
                // The verdict, the text as judged, and an empty reason.
                report_->AfterCell(end, wellFormedField_);
                report_->WriteCodePageField(asChecked);
                report_->Write({&format_.separator, 1});
            } else {
                report_->AfterCell(end, wellFormedFields_);
            }
            if (kind.hasBank) {
                report_->Write(Bank(text).second);
            }
        }
        return;
    }
    const std::string reason = why ? Why(kind, text, numberCell) : std::string();
    const bool error = judgement_.outcome == Outcome::kFailed;
    if (error) {
        ++counts.errors;
        Print(slot, findings_.Shown(judgement_.message), {});
    } else {
        ++counts.notWellFormed;
        const std::string restored = options_.why ? Restored(normalised) : std::string();
        Print(slot, kNotWellFormed,
              !options_.why      ? std::string()
              : restored.empty() ? findings_.Shown(reason)
                                 : findings_.Shown(reason) + "; " + restored);
    }
    if (report_ != nullptr) {
        report_->AfterCell(end, {});
        report_->WriteField(error ? std::string_view(judgement_.message) : kNotWellFormed);
        if (options_.normalise) {
            report_->WriteCodePageField(asChecked);
        }
        report_->WriteField(reason);
        if (kind.hasBank) {
            report_->Write({&format_.separator, 1});
        }
    }
}

std::string Tables::Why(const KindFacts& kind, checks::CheckText text, bool numberCell) const {
    if (numberCell) {
        // A number keeps none of its leading zeros, and of its digits only the first 15; its
        // format may show its thousands apart, with commas that are no part of it. Under
        // --normalise the zeros are back, and the commas gone, wherever the number was whole.
        const checks::CheckText shown = checks::StripBlanks(text);
        const bool grouped = IsGroupedNumber(shown);
        std::string digits(shown);
        std::erase(digits, ',');
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(),
                                           [](char c) { return c >= '0' && c <= '9'; })) {
            const std::size_t zeros =
                options_.normalise ? 0 : checks::LostZeros(kind.identifier, digits, true);
            if (zeros > 0) {
                return NumberCellText(checks::LeadingZerosLost(kind.identifier, digits, zeros));
            }
            if (digits.size() > kNumberDigits) {
                return NumberCellText(checks::Reason{checks::Fault::kScientific});
            }
            if (grouped) {
                return NumberCellText(checks::Reason{checks::Fault::kSeparators});
            }
        }
    }
    return ReasonText(cell_->Corrected(judgement_.reason), !options_.normalise, cell_->Replaced());
}

std::string Tables::Restored(const Normalised* normalised) {
    // A finding says when the zeros of a number were put back, which the cell does not show.
    return normalised != nullptr && normalised->zerosRestored > 0
               ? Substituted(ngettext("judged as %s, its leading zero put back",
                                      "judged as %s, its leading zeros put back",
                                      normalised->zerosRestored),
                             codepage::Windows1253ToUtf8(normalised->text))
               : std::string();
}

const std::pair<std::string, std::string>& Tables::Bank(checks::CheckText text) {
    const checks::CheckText digits = checks::StripBlanks(text);
    const int code = (digits[2] - '0') * 100 + (digits[3] - '0') * 10 + (digits[4] - '0');
    std::optional<std::pair<std::string, std::string>>& bank =
        banks_[static_cast<std::size_t>(code)];
    if (!bank) {
        const std::string named = BankText(text);
        bank.emplace(named, report_ != nullptr ? report_->Field(named) : std::string());
    }
    return *bank;
}

int Tables::Finish(bool allChecked) {
    findings_.Counts().emptyPasses = options_.allowEmpty;
    if (checked_ == 0) {
        // What is wrong has been told: no count of verdicts says otherwise.
        return findings_.Finish(false, {});
    }
    const std::uint64_t cells = findings_.Counts().Total();
    return findings_.Finish(allChecked, Counted(cells, ngettext("%s cell", "%s cells", cells)));
}

// Why the report may not be written to `path`, for the table read from `fd`; null when it may.
const char* ReportRefusal(int fd, const std::string& path) {
    // Written beside the report and renamed over it, the report would take the place of the
    // table while it is read, or of the file that the findings go to.
    if (IsSameFile(fd, path)) {
        return _("the report would replace the table it is made from");
    }
    switch (WhetherReplaceable(path)) {
        case Replacing::kAllowed:
            break;
        case Replacing::kLink:
            return _("a report does not replace a symbolic link: name the file it points to");
        case Replacing::kNotAFile:
            return _("a report replaces a file, not a folder or a device");
        case Replacing::kReadOnly:
            return _("a report does not replace a read-only file");
    }
    if (IsSameFile(kStandardOutput, path) || IsSameFile(kStandardError, path)) {
        return _("the report would replace the file that the command's output goes to");
    }
    return nullptr;
}

}  // namespace

int CheckTables(const Options& options) {
    const std::vector<std::string> files =
        options.files.empty() ? std::vector<std::string>{"-"} : options.files;
    std::unique_ptr<ReportSink> report;
    Tables tables(options, IsTerminal(kStandardOutput));
    bool allChecked = true;
    for (const std::string& file : files) {
        const bool standardInput = file == "-";
        const int fd = standardInput ? kStandardInput : OpenForReading(file);
        if (fd < 0) {
            // Before ForStandardError, whose test for a terminal may set errno.
            const int error = errno;
            WriteError(ForStandardError(file) + ": " + std::strerror(error));
            allChecked = false;
            continue;
        }
        if (!options.report.empty()) {
            const char* const refusal = ReportRefusal(fd, options.report);
            if (refusal != nullptr) {
                WriteError(ForStandardError(options.report) + ": " + refusal);
                if (!standardInput) {
                    CloseFile(fd);
                }
                return tables.Finish(false);
            }
            if (NamesWorkbook(options.report)) {
                report = std::make_unique<XlsxReport>(options.report);
            } else {
                report = std::make_unique<ReportWriter>(options.report);
            }
            if (report->Error() != 0) {
                WriteError(ForStandardError(options.report) + ": " +
                           std::strerror(report->Error()));
                if (!standardInput) {
                    CloseFile(fd);
                }
                return tables.Finish(false);
            }
            if (!report->File().OwnerKept()) {
                WriteError(ForStandardError(options.report) + ": " +
                           _("the report cannot keep the owner of the file it replaces: it is "
                             "yours"));
            }
            if (!report->File().GroupKept()) {
                WriteError(ForStandardError(options.report) + ": " +
                           _("the report cannot keep the group of the file it replaces: the "
                             "group's rights to it are taken away"));
            }
        }
        const bool checked = tables.Check(standardInput ? "-" : file, fd, report.get());
        allChecked = allChecked && checked;
        if (!standardInput) {
            CloseFile(fd);
        }
        if (report) {
            if (!checked) {
                WriteError(ForStandardError(options.report) + ": " + _("no report written"));
            } else if (!report->Commit()) {
                WriteError(ForStandardError(options.report) + ": " + report->Failure());
                allChecked = false;
            }
        }
    }
    return tables.Finish(allChecked);
}

void CheckTable(const Options& options, int fd, ReportSink& report, TableWatcher& watcher,
                TableOutcome& outcome) {
    Tables tables(options, false, &watcher, &outcome);
    if (tables.Check(options.files.front(), fd, &report)) {
        outcome.status = TableOutcome::Status::kChecked;
        outcome.columns = tables.Tallies();
    }
}

}  // namespace cli
