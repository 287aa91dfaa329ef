// SPDX-License-Identifier: MIT
#include "cli/table.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/exception_message.h"
#include "checks/reasons.h"
#include "cli/CellText.h"
#include "cli/OutputBuffer.h"
#include "cli/ReportWriter.h"
#include "cli/TableReader.h"
#include "cli/batch.h"
#include "cli/batch_parts.h"
#include "cli/headings.h"
#include "cli/reason_text.h"
#include "cli/system_io.h"
#include "cli/translation.h"
#include "cli/visible_text.h"
#include "codepage/utf8.h"
#include "codepage/windows1253.h"

namespace cli {

namespace {

// The most lines that a quoted field spans without a warning, as an address or a note may.
constexpr std::uint64_t kQuotedLinesUnwarned = 3;

// The headings of the columns that a report adds after a checked one, in Greek whatever the
// user's language, as the verdict words are.
constexpr std::string_view kVerdictHeading = ": έλεγχος";
constexpr std::string_view kReasonHeading = ": αιτία";
constexpr std::string_view kBankHeading = ": τράπεζα";

// What --normalise takes away before a number of `kind`.
std::string_view PrefixOf(Kind kind) {
    switch (kind) {
        case Kind::kAfm:
            return "EL";
        case Kind::kAmka:
            return {};
        case Kind::kIban:
            break;
    }
    return "GR";
}

// Reads into `block` until it holds `size` bytes or the input ends; the count, or -1.
long ReadFully(int fd, char* block, std::size_t size) {
    std::size_t held = 0;
    while (held < size) {
        const long count = ReadBytes(fd, block + held, size - held);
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

// True when `bytes` are UTF-8, their last sequence whole.
bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        if (IsAscii(bytes.substr(0, 64))) {
            bytes.remove_prefix(std::min<std::size_t>(64, bytes.size()));
            continue;
        }
        const std::size_t length = codepage::WellFormedLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

// The most bytes that a UTF-8 sequence can lack: those after its first.
constexpr std::size_t kMostLacking = 3;

// The bytes that a UTF-8 sequence begun near the end of `bytes` lacks; 0 when none is.
std::size_t Lacking(std::string_view bytes) {
    for (std::size_t back = 1; back <= std::min(kMostLacking, bytes.size()); ++back) {
        const auto length = static_cast<std::size_t>(
            codepage::LeadOf(static_cast<unsigned char>(bytes[bytes.size() - back])).continuation +
            1);
        if (length > 0) {
            return length > back ? length - back : 0;
        }
    }
    return 0;
}

// Counts the fields of the first row.
class FirstRowFields final : public TableReader::Handler {
public:
    void Raw(std::string_view) override {}
    void CellPart(std::string_view) override {}
    void CellEnd(std::size_t) override { ++count; }
    bool RowEnd(std::size_t) override { return false; }

    std::size_t count = 0;
};

// Of ';', ',' and tab, the one that splits the table's first row into the most fields, each read
// as the table is read with it, so that a quote opens a quoted field only where a field starts;
// the first of them in that order on a tie, and so ';', the list separator of a Greek Windows,
// when none splits the row.
char SeparatorIn(std::string_view bytes) {
    constexpr std::string_view kSeparators = ";,\t";
    char best = kSeparators.front();
    std::size_t most = 0;
    for (const char separator : kSeparators) {
        FirstRowFields fields;
        TableReader reader(separator, {}, false, 1, fields);
        // A fault of the heading row is told once it is read with the separator chosen.
        static_cast<void>(reader.Read(bytes));
        if (fields.count > most) {
            most = fields.count;
            best = separator;
        }
    }
    return best;
}

// The fields of the heading row, as the table holds them.
class HeadingRow final : public TableReader::Handler {
public:
    void Raw(std::string_view) override {}
    void CellPart(std::string_view bytes) override { field_.append(bytes); }
    void CellEnd(std::size_t) override { fields.push_back(std::move(field_)); }
    bool RowEnd(std::size_t) override {
        ended = true;
        return false;
    }

    std::vector<std::string> fields;
    bool ended = false;

private:
    std::string field_;
};

// A column being checked in the current table.
struct Checked {
    Kind kind;
    checks::Verdict (*check)(checks::CheckText);
    std::string shownHeading;   // as a finding names it
    std::string addedHeadings;  // its new fields in a report's heading row
};

class Tables final : public TableReader::Handler {
public:
    Tables(const Options& options, bool terminal)
        : options_(options), terminal_(terminal), block_(new char[kBlockSize + kMostLacking]) {}

    // Checks the table of `fd`, named `fileName`, into `report` if not null; false, when it
    // cannot be read or checked, after saying why.
    bool Check(std::string_view fileName, int fd, ReportWriter* report);

    // Flushes the output and prints the summary; the exit status.
    int Finish(bool allChecked);

    void Raw(std::string_view bytes) override { report_->Write(bytes); }
    void CellPart(std::string_view bytes) override { cell_->Append(bytes); }
    void CellEnd(std::size_t field) override;
    bool RowEnd(std::size_t fields) override;
    void QuotedLines(std::uint64_t first, std::uint64_t last, std::uint64_t separators) override;

private:
    // Says what is wrong, or may be, with the table at `line`, or with the whole of it when
    // `line` is 0.
    void Fail(std::uint64_t line, std::string_view what) const;
    // The columns of options_ among `headings`, UTF-8; false, after saying why, when one is not
    // found or is found twice.
    bool FindColumns(const std::vector<std::string>& headings);
    // The cell of the next field asked for starts after `field`.
    void StartCellAfter(std::size_t field);
    void Judge(const Checked& column);
    void Print(const Checked& column, std::string_view outcome, std::string_view detail);
    // The bank of the well-formed IBAN `text`, shown and as a report's field.
    const std::pair<std::string, std::string>& Bank(checks::CheckText text);
    [[nodiscard]] std::string Shown(std::string_view text) const {
        return terminal_ ? VisibleText(text) : std::string(text);
    }

    const Options& options_;
    bool terminal_;
    std::unique_ptr<char[]> block_;
    OutputBuffer out_{kStandardOutput};
    Tally tally_;

    // Of the current table:
    std::string name_;
    std::string shownName_;  // as standard output shows it
    bool utf8_ = true;
    std::size_t headingSeparators_ = 0;  // the separators of the heading row
    std::vector<Checked> columns_;
    std::vector<int> slotOf_;              // the index in columns_ of each field, or -1
    std::vector<std::size_t> nextWanted_;  // the first field checked from each on
    std::optional<CellText> cell_;
    const TableReader* reader_ = nullptr;
    ReportWriter* report_ = nullptr;
    bool inHeading_ = true;
    std::uint64_t rows_ = 0;
    std::string wellFormedFields_;  // a report's new fields after a well-formed AFM or AMKA
    // By bank code, the text of each bank seen.
    std::array<std::optional<std::pair<std::string, std::string>>, 1000> banks_;
};

void Tables::Fail(std::uint64_t line, std::string_view what) const {
    std::string where = name_;
    if (line > 0) {
        where += ':';
        where += std::to_string(line);
    }
    WriteError(ForStandardError(where) + ": " + std::string(what));
}

bool Tables::Check(std::string_view fileName, int fd, ReportWriter* report) {
    name_ = fileName;
    shownName_ = Shown(fileName);
    report_ = report;
    char* const block = block_.get();
    long size = ReadFully(fd, block, kBlockSize);
    if (size < 0) {
        Fail(0, std::strerror(errno));
        return false;
    }
    bool atEnd = static_cast<std::size_t>(size) < kBlockSize;
    std::size_t start = 0;  // of the heading row
    utf8_ = options_.encoding.value_or(Encoding::kUtf8) == Encoding::kUtf8;
    if (utf8_ &&
        std::string_view(block, static_cast<std::size_t>(size)).starts_with(kByteOrderMark)) {
        start = kByteOrderMark.size();
    } else if (!options_.encoding) {
        // A sequence that the block's end cuts is judged with the bytes after it.
        const std::size_t lacking = atEnd ? 0 : Lacking({block, static_cast<std::size_t>(size)});
        if (lacking > 0) {
            const long more = ReadFully(fd, block + size, lacking);
            if (more < 0) {
                Fail(0, std::strerror(errno));
                return false;
            }
            size += more;
            atEnd = static_cast<std::size_t>(more) < lacking;
        }
        utf8_ = IsUtf8({block, static_cast<std::size_t>(size)});
    }
    const std::string_view first(block, static_cast<std::size_t>(size));
    // A first line "sep=;" tells a spreadsheet the separator, and is no row.
    std::uint64_t firstLine = 1;
    std::optional<char> separator;
    const std::string_view afterMark = first.substr(start);
    if (afterMark.size() >= 5 && afterMark.starts_with("sep=") &&
        std::string_view(";,\t").find(afterMark[4]) != std::string_view::npos) {
        const std::string_view after = afterMark.substr(5);
        const std::size_t end = after.empty()               ? 0
                                : after.starts_with("\r\n") ? 2
                                : after.starts_with("\n")   ? 1
                                                            : 3;
        if (end < 3) {
            separator = afterMark[4];
            start += 5 + end;
            firstLine = 2;
        }
    }
    // Saved as "Unicode text", a table is UTF-16, which no rule here reads.
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) {
        Fail(1, _("the table is UTF-16: save it as CSV or as CSV UTF-8"));
        return false;
    }
    const std::string_view table = first.substr(start);
    if (table.empty()) {
        Fail(firstLine, _("the table is empty: it has no heading row"));
        return false;
    }
    const char used = options_.separator.value_or(separator.value_or(SeparatorIn(table)));

    HeadingRow heading;
    TableReader headingReader(used, {}, false, firstLine, heading);
    TableReader::Fault fault = headingReader.Read(table);
    if (fault == TableReader::Fault::kNone && atEnd) {
        fault = headingReader.Finish();
    }
    if (fault == TableReader::Fault::kNulByte || fault == TableReader::Fault::kUnclosedQuote) {
        Fail(headingReader.FaultLine(),
             fault == TableReader::Fault::kNulByte
                 ? _("a NUL byte, which a text table never holds: save the table as CSV")
                 : _("a quote opened on this line is never closed"));
        return false;
    }
    if (!heading.ended) {
        Fail(firstLine, _("the heading row is longer than 256 KiB"));
        return false;
    }
    std::vector<std::string> headings;
    for (const std::string& field : heading.fields) {
        bool valid = true;
        if (utf8_) {
            valid = IsUtf8(field);
        } else {
            for (const char c : field) {
                valid = valid && codepage::Windows1253Character(static_cast<unsigned char>(c)) !=
                                     codepage::kReplacementCharacter;
            }
        }
        if (!valid) {
            Fail(firstLine, Substituted(_("the heading row is not valid %s: give the table's "
                                          "encoding with --encoding"),
                                        utf8_ ? "UTF-8" : "Windows-1253"));
            return false;
        }
        headings.push_back(utf8_ ? field : codepage::Windows1253ToUtf8(field));
    }
    if (!FindColumns(headings)) {
        return false;
    }
    headingSeparators_ = headings.size() - 1;

    if (report_ != nullptr) {
        report_->SetFormat(used, utf8_);
        report_->Write(first.substr(0, start));
        for (Checked& column : columns_) {
            const std::string& named = column.shownHeading;
            column.addedHeadings = report_->Field(named + std::string(kVerdictHeading)) +
                                   report_->Field(named + std::string(kReasonHeading));
            if (column.kind == Kind::kIban) {
                column.addedHeadings += report_->Field(named + std::string(kBankHeading));
            }
        }
        wellFormedFields_ = report_->Field(kWellFormed) + report_->Field("");
    }
    for (Checked& column : columns_) {
        column.shownHeading = Shown(column.shownHeading);
    }
    cell_.emplace(utf8_);
    TableReader reader(used, slotOf_, report_ != nullptr, firstLine, *this);
    reader_ = &reader;
    inHeading_ = true;
    rows_ = 0;
    StartCellAfter(0);
    fault = reader.Read(table);
    while (fault == TableReader::Fault::kNone && !atEnd) {
        const long count = ReadBytes(fd, block, kBlockSize);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(0, std::strerror(errno));
            return false;
        }
        atEnd = count == 0;
        fault = reader.Read({block, static_cast<std::size_t>(count)});
    }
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
        Fail(firstLine, _("the table has its heading row alone, and no rows to check"));
        return false;
    }
    return true;
}

bool Tables::FindColumns(const std::vector<std::string>& headings) {
    const auto listed = [&headings] {
        std::string list;
        for (std::size_t i = 0; i < headings.size(); ++i) {
            list += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " +
                    Substituted(_("'%s'"), headings[i]);
        }
        return Substituted(_("; the table's headings: %s"), list);
    };
    columns_.clear();
    slotOf_.assign(headings.size(), -1);
    for (const Column& column : options_.columns) {
        std::size_t index = column.number - 1;
        if (column.number == 0) {
            const std::u32string key = HeadingKey(column.name);
            std::size_t found = 0;
            for (std::size_t i = 0; i < headings.size(); ++i) {
                if (HeadingKey(headings[i]) == key) {
                    index = i;
                    ++found;
                }
            }
            if (found != 1) {
                Fail(0, ForStandardError(Substituted(found == 0
                                                         ? _("no column headed '%s'")
                                                         : _("more than one column is headed '%s'"),
                                                     column.name) +
                                         listed()));
                return false;
            }
        } else if (column.number > headings.size()) {
            Fail(0, ForStandardError(Substituted(_("no column %s"), column.name) + listed()));
            return false;
        }
        if (slotOf_[index] >= 0) {
            Fail(0, ForStandardError(
                        Substituted(_("'%s' names a column already named"), column.argument)));
            return false;
        }
        slotOf_[index] = static_cast<int>(columns_.size());
        const std::string& named = headings[index];
        columns_.push_back({column.kind,
                            CheckOf(column.kind),
                            named.empty() ? std::to_string(index + 1) : named,
                            {}});
    }
    // The fields after the last one checked are not asked for.
    while (!slotOf_.empty() && slotOf_.back() < 0) {
        slotOf_.pop_back();
    }
    nextWanted_.assign(slotOf_.size() + 1, slotOf_.size());
    for (std::size_t i = slotOf_.size(); i-- > 0;) {
        nextWanted_[i] = slotOf_[i] >= 0 ? i : nextWanted_[i + 1];
    }
    return true;
}

void Tables::StartCellAfter(std::size_t field) {
    const std::size_t next = nextWanted_[std::min(field, nextWanted_.size() - 1)];
    if (next < slotOf_.size()) {
        const Checked& column = columns_[static_cast<std::size_t>(slotOf_[next])];
        cell_->Start(options_.normalise, PrefixOf(column.kind));
    }
}

void Tables::CellEnd(std::size_t field) {
    const Checked& column = columns_[static_cast<std::size_t>(slotOf_[field])];
    if (inHeading_) {
        if (report_ != nullptr) {
            report_->Write(column.addedHeadings);
        }
    } else {
        Judge(column);
    }
    StartCellAfter(field + 1);
}

bool Tables::RowEnd(std::size_t fields) {
    if (inHeading_) {
        inHeading_ = false;
    } else {
        ++rows_;
        // The cells of a short row that are not there are reported, not judged.
        for (std::size_t field = fields; field < slotOf_.size(); ++field) {
            if (slotOf_[field] >= 0) {
                ++tally_.errors;
                Print(columns_[static_cast<std::size_t>(slotOf_[field])],
                      _("no cell: the row ends before this column"), {});
            }
        }
    }
    StartCellAfter(0);
    return true;
}

void Tables::QuotedLines(std::uint64_t first, std::uint64_t last, std::uint64_t separators) {
    // Past what a cell holds, or a row's worth of separators: most often a quote that opened a
    // field by mistake and took in the rows up to the next quote.
    if (last - first + 1 > kQuotedLinesUnwarned ||
        (headingSeparators_ > 0 && separators >= headingSeparators_)) {
        Fail(first, Substituted(_("warning: a quoted field runs from this line to line %s: the "
                                  "lines inside it are one cell, not rows"),
                                std::to_string(last)));
    }
}

void Tables::Judge(const Checked& column) {
    const checks::CheckText text = cell_->Text();
    const auto reason = [this, &column, text] {
        return ReasonText(cell_->Corrected(WhyNotOf(column.kind)(text)), !options_.normalise,
                          cell_->Replaced());
    };
    const bool iban = column.kind == Kind::kIban;
    try {
        if (column.check(text)) {
            ++tally_.wellFormed;
            if (options_.all) {
                Print(column, kWellFormed,
                      options_.why && iban ? std::string_view(Bank(text).first) : "");
            }
            if (report_ != nullptr) {
                report_->Write(wellFormedFields_);
                if (iban) {
                    report_->Write(Bank(text).second);
                }
            }
            return;
        }
        ++tally_.notWellFormed;
        const std::string why = options_.why || report_ != nullptr ? reason() : std::string();
        Print(column, kNotWellFormed, options_.why ? std::string_view(Shown(why)) : "");
        if (report_ != nullptr) {
            report_->Write(report_->Field(kNotWellFormed) + report_->Field(why) +
                           (iban ? report_->Field("") : ""));
        }
    } catch (const checks::EConvertError& error) {
        ++tally_.errors;
        // The message as the window's error box shows it.
        const std::string message =
            codepage::Windows1253ToUtf8(checks::ExceptionMessage(error.Message()));
        Print(column, Shown(message), {});
        if (report_ != nullptr) {
            report_->Write(report_->Field(message) + report_->Field(reason()) +
                           (iban ? report_->Field("") : ""));
        }
    }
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

void Tables::Print(const Checked& column, std::string_view outcome, std::string_view detail) {
    out_.Append(shownName_);
    out_.Append(":");
    out_.AppendNumber(reader_->RowLine());
    out_.Append(":");
    out_.Append(column.shownHeading);
    AppendOutcome(out_, outcome, detail, terminal_);
}

int Tables::Finish(bool allChecked) {
    const std::uint64_t cells = tally_.Total();
    return Summarise(out_, allChecked, Counted(cells, ngettext("%s cell", "%s cells", cells)),
                     tally_);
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
    std::unique_ptr<ReportWriter> report;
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
            report = std::make_unique<ReportWriter>(options.report);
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
                WriteError(ForStandardError(options.report) + ": " +
                           std::strerror(report->Error()));
                allChecked = false;
            }
        }
    }
    return tables.Finish(allChecked);
}

}  // namespace cli
