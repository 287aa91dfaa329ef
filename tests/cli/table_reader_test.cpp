// SPDX-License-Identifier: MIT
// The CSV reader by itself. Each table below, read in blocks cut anywhere, gives the cells, rows,
// faults and quoted lines written beside it, as it does read whole: read whole, its plain rows
// take the fast path; in blocks of 1 byte, the byte-by-byte state machine. And the report's echo,
// from the blocks and each cell's end, gives back the table with a new field after each cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ReportWriter.h"
#include "cli/TableReader.h"

namespace {

using namespace std::literals;

// Written after each field in the tables below, and by the echo after each cell asked for.
constexpr char kMarker = '|';

// A table with kMarker after each field, and what reading it finds with every field asked for,
// separated by spaces: "field:content" at each cell's end, "/fields@line" at each row's end,
// "{first-last;separators}" for QuotedLines, "!nul@line" or "!quote@line" for a fault.
struct Case {
    char separator;
    std::string_view marked;
    std::string_view events;
};

constexpr Case kCases[] = {
    // quotes, "" inside them, a quoted empty field before CRLF
    {';', "\"a;b\"|;\"c\"\"d\"|;\"\"|\r\nx|\r\n"sv, "0:a;b 1:c\"d 2: /3@1 0:x /1@2"},
    // quotes inside unquoted fields, bytes after a closing quote, more fields than are asked for
    {';', "a\"b|;c\"\"|;\"d\"e\"|;\"f\"g|;h|\n"sv, "0:a\"b 1:c\"\" 2:de\" 3:fg 4:h /5@1"},
    // lone CRs inside fields, before a CRLF, before a quote, inside quotes
    {';', "a\rb|;\r|;c\r|\r\n\r\"d|\n\"e\rf\"|\r\n"sv,
     "0:a\rb 1:\r 2:c\r /3@1 0:\r\"d /1@2 0:e\rf /1@3"},
    // a CR before CRLF, and a CR at the very end
    {';', "a|;b\r|\r\n\r|"sv, "0:a 1:b\r /2@1 0:\r /1@2"},
    // empty fields, empty rows after LF and CRLF, a last row without its line end
    {';', "|;|;|\n|\n|\r\nx|;|"sv, "0: 1: 2: /3@1 0: /1@2 0: /1@3 0:x 1: /2@4"},
    // line breaks inside quotes, with a separator; the last field closes its quotes at the end
    {';', "\"a\nb\"|;\"c;\r\nd\n\"|\ne|;\"f\n\"|"sv,
     "{1-2;0} 0:a\nb {2-4;1} 1:c;\r\nd\n /2@1 0:e {5-6;0} 1:f\n /2@5"},
    {',', "a;b|,\"c,d\"|,e\"f|\n"sv, "0:a;b 1:c,d 2:e\"f /3@1"},
    {'\t', "a,b|\t\"c\td\"|\t;|\r\n"sv, "0:a,b 1:c\td 2:; /3@1"},
    {';', ""sv, ""},
    // a NUL byte in a plain field after rows, inside quotes, after a closing quote, after a CR
    {';', "a|;b|\n|\nc\0d\n"sv, "0:a 1:b /2@1 0: /1@2 !nul@3"},
    {';', "x|\n\"a\n\0\"\n"sv, "0:x /1@1 !nul@3"},
    {';', "\"a\"\0"sv, "!nul@1"},
    {';', "a\r\0"sv, "!nul@1"},
    // a quote that is never closed, "" inside it
    {';', "a|\n\"b\n\"\"c\n"sv, "0:a /1@1 !quote@2"},
};

// Every field asked for, and some.
constexpr int kSome[] = {-1, 0, -1, 1};
const std::span<const int> kWanted[] = {{}, kSome};

bool IsWanted(std::span<const int> wanted, std::size_t field) {
    return wanted.empty() || (field < wanted.size() && wanted[field] >= 0);
}

std::vector<std::string> Tokens(std::string_view events) {
    std::vector<std::string> tokens;
    for (std::size_t start = 0; start < events.size();) {
        const std::size_t end = std::min(events.find(' ', start), events.size());
        tokens.emplace_back(events.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string joined;
    for (const std::string& token : tokens) {
        joined += (joined.empty() ? "" : " ") + token;
    }
    return joined;
}

bool IsCell(std::string_view token) {
    return token.front() >= '0' && token.front() <= '9';
}

std::size_t FieldOf(std::string_view token) {
    return std::stoul(std::string(token));
}

// The events of `c` with the fields of `wanted` alone asked for.
std::string Expected(const Case& c, std::span<const int> wanted) {
    std::vector<std::string> tokens = Tokens(c.events);
    std::erase_if(tokens, [&](const std::string& token) {
        return IsCell(token) && !IsWanted(wanted, FieldOf(token));
    });
    return Joined(tokens);
}

// The table of `c`, with kMarker after each field that `wanted` asks for: as the echo writes it.
std::string Marked(const Case& c, std::span<const int> wanted) {
    std::vector<std::size_t> fields;
    for (const std::string& token : Tokens(c.events)) {
        if (IsCell(token)) {
            fields.push_back(FieldOf(token));
        }
    }
    EXPECT_EQ(std::ranges::count(c.marked, kMarker), std::ssize(fields)) << "in the case itself";
    std::string marked;
    std::size_t cell = 0;
    for (const char byte : c.marked) {
        if (byte != kMarker || (cell < fields.size() && IsWanted(wanted, fields[cell++]))) {
            marked += byte;
        }
    }
    return marked;
}

// What a reading found: its events as a case writes them, and where each cell ended in the
// table, "@offset" for each; an end that is null is at the end of what was read before.
struct Found {
    std::string events;
    std::string ends;
};

class Recorder final : public cli::TableReader::Handler {
public:
    Recorder(std::size_t stopAfter, cli::ReportWriter* report)
        : stopAfter_(stopAfter), report_(report) {}

    void Block(std::string_view block, std::size_t offset) {
        block_ = block.data();
        offset_ = offset;
    }
    void Add(const std::string& event) {
        found.events += (found.events.empty() ? "" : " ") + event;
    }

    void CellPart(std::string_view bytes) override { cell_ += bytes; }
    void CellEnd(std::size_t field, const char* end) override {
        Add(std::to_string(field) + ':' + cell_);
        cell_.clear();
        found.ends += '@' + std::to_string(offset_ + (end == nullptr ? 0 : end - block_));
        if (report_ != nullptr) {
            report_->AfterCell(end, std::string_view(&kMarker, 1));
        }
    }
    bool RowEnd(std::size_t fields) override {
        Add('/' + std::to_string(fields) + '@' + std::to_string(reader->RowLine()));
        return ++rows_ != stopAfter_;
    }
    void QuotedLines(std::uint64_t first, std::uint64_t last, std::uint64_t separators) override {
        Add('{' + std::to_string(first) + '-' + std::to_string(last) + ';' +
            std::to_string(separators) + '}');
    }

    const cli::TableReader* reader = nullptr;
    Found found;

private:
    std::size_t stopAfter_;
    cli::ReportWriter* report_;
    std::string cell_;
    std::size_t rows_ = 0;
    const char* block_ = nullptr;
    std::size_t offset_ = 0;
};

// Reads `table` in blocks that end at `cuts`, and the last one, each a copy that is spoilt once
// read; the handler stops the reading after `stopAfter` rows unless it is 0. Echoed into
// `report` when it is not null.
Found Read(std::string_view table, char separator, std::span<const int> wanted,
           std::vector<std::size_t> cuts, std::size_t stopAfter = 0,
           cli::ReportWriter* report = nullptr) {
    Recorder recorder(stopAfter, report);
    cli::TableReader reader(separator, wanted, 1, recorder);
    recorder.reader = &reader;
    cuts.push_back(table.size());
    cli::TableReader::Fault fault = cli::TableReader::Fault::kNone;
    std::size_t start = 0;
    for (const std::size_t cut : cuts) {
        std::string block(table.substr(start, cut - start));
        recorder.Block(block, start);
        if (report != nullptr) {
            report->StartBlock(block);
        }
        fault = reader.Read(block);
        if (report != nullptr) {
            report->EndBlock();
        }
        std::ranges::fill(block, '#');
        start = cut;
        if (fault != cli::TableReader::Fault::kNone) {
            break;
        }
    }
    if (fault == cli::TableReader::Fault::kNone) {
        recorder.Block({}, table.size());
        fault = reader.Finish();
    }
    switch (fault) {
        case cli::TableReader::Fault::kNone:
            break;
        case cli::TableReader::Fault::kStopped:
            recorder.Add("!stop");
            break;
        case cli::TableReader::Fault::kNulByte:
            recorder.Add("!nul@" + std::to_string(reader.FaultLine()));
            break;
        case cli::TableReader::Fault::kUnclosedQuote:
            recorder.Add("!quote@" + std::to_string(reader.FaultLine()));
            break;
    }
    return recorder.found;
}

std::string Unmarked(std::string_view marked) {
    std::string table(marked);
    std::erase(table, kMarker);
    return table;
}

// The ways to cut a table of `size` bytes into blocks, as the offsets where they end: not at
// all, at each point, into blocks of 1 byte, and for a short table at each two points.
std::vector<std::vector<std::size_t>> Cuts(std::size_t size) {
    constexpr std::size_t kShort = 16;
    std::vector<std::vector<std::size_t>> cuts = {{}, {}};
    for (std::size_t i = 0; i <= size; ++i) {
        if (i > 0 && i < size) {
            cuts[1].push_back(i);
        }
        cuts.push_back({i});
        for (std::size_t j = i; size <= kShort && j <= size; ++j) {
            cuts.push_back({i, j});
        }
    }
    return cuts;
}

// `cuts` moved so that no block but the last ends in "\r", as the table mode reads a table.
std::vector<std::size_t> Carried(std::string_view table, std::vector<std::size_t> cuts) {
    for (std::size_t& cut : cuts) {
        while (cut > 0 && table[cut - 1] == '\r') {
            --cut;
        }
    }
    return cuts;
}

TEST(TableReader, FindsTheSameAtEveryBlockSplit) {
    for (const Case& c : kCases) {
        const std::string table = Unmarked(c.marked);
        SCOPED_TRACE(testing::PrintToString(table));
        for (const std::span<const int> wanted : kWanted) {
            SCOPED_TRACE(wanted.empty() ? "every field" : "some fields");
            const std::string expected = Expected(c, wanted);
            for (const std::vector<std::size_t>& cuts : Cuts(table.size())) {
                ASSERT_EQ(Read(table, c.separator, wanted, cuts).events, expected)
                    << "cut at " << testing::PrintToString(cuts);
            }
        }
    }
}

TEST(TableReader, StopsWhereTheHandlerSays) {
    for (const Case& c : kCases) {
        const std::string table = Unmarked(c.marked);
        SCOPED_TRACE(testing::PrintToString(table));
        // Up to the first row's end, and no further when a line end ends it.
        std::vector<std::string> expected = Tokens(c.events);
        const auto row = std::ranges::find_if(
            expected, [](const std::string& token) { return token.front() == '/'; });
        if (row != expected.end()) {
            const bool lineEnd = row + 1 != expected.end() || table.ends_with('\n');
            expected.erase(row + 1, expected.end());
            if (lineEnd) {
                expected.emplace_back("!stop");
            }
        }
        for (const std::vector<std::size_t>& cuts : Cuts(table.size())) {
            ASSERT_EQ(Read(table, c.separator, {}, cuts, 1).events, Joined(expected))
                << "cut at " << testing::PrintToString(cuts);
        }
    }
}

// The report's echo of each table read in blocks cut anywhere, none but the last ending in "\r":
// the table byte for byte, with kMarker right after each cell asked for.
TEST(TableReader, CellEndsEchoTheTable) {
    constexpr std::string_view kRunEnd = "\x01";
    const std::string path = ELEGXOI_SCRATCH "echo.csv";
    for (const Case& c : kCases) {
        if (c.events.find('!') != std::string_view::npos) {
            continue;  // a table with a fault has no report
        }
        const std::string table = Unmarked(c.marked);
        SCOPED_TRACE(testing::PrintToString(table));
        for (const std::span<const int> wanted : kWanted) {
            SCOPED_TRACE(wanted.empty() ? "every field" : "some fields");
            const std::vector<std::vector<std::size_t>> cuts = Cuts(table.size());
            {
                cli::ReportWriter report(path);
                ASSERT_EQ(report.Error(), 0);
                for (const std::vector<std::size_t>& cut : cuts) {
                    static_cast<void>(
                        Read(table, c.separator, wanted, Carried(table, cut), 0, &report));
                    report.Write(kRunEnd);
                }
                ASSERT_TRUE(report.Commit());
            }
            std::ifstream file(path, std::ios::binary);
            const std::string echoes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
            const std::string expected = Marked(c, wanted);
            std::size_t start = 0;
            for (const std::vector<std::size_t>& cut : cuts) {
                const std::size_t end = echoes.find(kRunEnd, start);
                ASSERT_NE(end, std::string::npos);
                ASSERT_EQ(echoes.substr(start, end - start), expected)
                    << "cut at " << testing::PrintToString(Carried(table, cut));
                start = end + 1;
            }
        }
    }
}

// On tables made at random of the bytes that matter, the fast path that a whole read takes finds
// what the state machine does byte by byte, and each cell ends at the same place.
TEST(TableReader, FastPathAsTheStateMachine) {
    constexpr std::string_view kBytes = "aaab;;;,\"\"\"\r\r\n\n\n\0"sv;
    std::mt19937 random(1253);
    for (int i = 0; i < 20000; ++i) {
        std::string table(random() % 24, ' ');
        for (char& byte : table) {
            byte = kBytes[random() % kBytes.size()];
        }
        const std::span<const int> wanted = kWanted[i % 2];
        std::vector<std::size_t> bytes;
        for (std::size_t cut = 1; cut < table.size(); ++cut) {
            bytes.push_back(cut);
        }
        const Found whole = Read(table, ';', wanted, {});
        const Found each = Read(table, ';', wanted, bytes);
        ASSERT_EQ(each.events, whole.events) << testing::PrintToString(table);
        if (whole.events.find('!') == std::string::npos) {
            ASSERT_EQ(Read(table, ';', wanted, Carried(table, bytes)).ends, whole.ends)
                << testing::PrintToString(table);
        }
    }
}

}  // namespace
