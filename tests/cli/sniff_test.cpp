// SPDX-License-Identifier: MIT
// How a table is written, found from its first bytes: its encoding, its separator and where its
// heading row begins, as the command line may fix them; and the UTF-8 that a read cuts.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Options.h"
#include "cli/sniff.h"

namespace {

using namespace std::literals;
using cli::Encoding;

constexpr std::optional<Encoding> kFound;  // no --encoding
constexpr std::optional<char> kCounted;    // no --separator

struct Case {
    std::string_view first;
    std::optional<Encoding> encoding;
    std::optional<char> separator;
    cli::TableFormat format;  // {utf8, separator, start, firstLine}, when it can be read
    std::string_view fault;   // a word of the fault, when it cannot
    std::uint64_t faultLine;
};

const Case kCases[] = {
    // a byte-order mark, a "sep=" line ending in LF or CRLF, or both, which wins over the count
    {"\xEF\xBB\xBFΑΦΜ;x\n", kFound, kCounted, {true, ';', 3, 1}, "", 0},
    {"\xEF\xBB\xBFsep=,\r\na;b,c\n", kFound, kCounted, {true, ',', 10, 2}, "", 0},
    {"sep=;\na,b,c\n", kFound, kCounted, {true, ';', 6, 2}, "", 0},
    {"sep=\t\r\na,b\tc", kFound, kCounted, {true, '\t', 7, 2}, "", 0},
    // no "sep=" line: another separator, more after it, a lone CR after it
    {"sep=|\na|b", kFound, kCounted, {true, ';', 0, 1}, "", 0},
    {"sep=;x\na", kFound, kCounted, {true, ';', 0, 1}, "", 0},
    {"sep=,\r", kFound, kCounted, {true, ',', 0, 1}, "", 0},
    // UTF-8, and Windows-1253 when it is not
    {"Όνομα;ΑΦΜ\n", kFound, kCounted, {true, ';', 0, 1}, "", 0},
    {"\xCF\xED\xEF\xEC\xE1;\xC1\xD6\xCC\n", kFound, kCounted, {false, ';', 0, 1}, "", 0},
    // the options fix them: the mark is then bytes of the heading, or still a mark
    {"\xEF\xBB\xBF"
     "a;b",
     Encoding::kWindows1253,
     kCounted,
     {false, ';', 0, 1},
     "",
     0},
    {"\xEF\xBB\xBF"
     "a,b",
     Encoding::kUtf8,
     kCounted,
     {true, ',', 3, 1},
     "",
     0},
    {"\xC1;\xC2", Encoding::kUtf8, kCounted, {true, ';', 0, 1}, "", 0},
    {"a;b;c", kFound, ',', {true, ',', 0, 1}, "", 0},
    {"sep=;\na;b", kFound, '\t', {true, '\t', 6, 2}, "", 0},
    // the separator that splits the first row into the most fields, read as a table: a quote
    // inside an unquoted field is a byte of it, a quoted field holds separators
    {"a;b,c,d\nx", kFound, kCounted, {true, ',', 0, 1}, "", 0},
    {"a\tb\tc;d", kFound, kCounted, {true, '\t', 0, 1}, "", 0},
    {"a\"b;c;d,\"e,f\n", kFound, kCounted, {true, ';', 0, 1}, "", 0},
    {"\"a;b;c\",d\n", kFound, kCounted, {true, ',', 0, 1}, "", 0},
    {"a;b\nc,d,e,f\n", kFound, kCounted, {true, ';', 0, 1}, "", 0},
    {"a;b,c", kFound, kCounted, {true, ';', 0, 1}, "", 0},
    {"abc", kFound, kCounted, {true, ';', 0, 1}, "", 0},
    // tables that cannot be read
    {"\xFF\xFE"
     "a\0;\0"sv,
     kFound,
     kCounted,
     {},
     "UTF-16",
     1},
    {"\xFE\xFF\0a"sv, Encoding::kWindows1253, kCounted, {}, "UTF-16", 1},
    {"", kFound, kCounted, {}, "empty", 1},
    {"\xEF\xBB\xBF", kFound, ',', {}, "empty", 1},
    {"sep=;\r\n", kFound, kCounted, {}, "empty", 2},
    {"sep=;", kFound, kCounted, {}, "empty", 2},
};

TEST(SniffTable, FindsTheFormatOrWhyItCannotBeRead) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.first));
        cli::Options options;
        options.encoding = c.encoding;
        options.separator = c.separator;
        const cli::Sniffed sniffed = cli::SniffTable(c.first, options);
        if (!c.fault.empty()) {
            ASSERT_NE(sniffed.fault, nullptr);
            EXPECT_NE(std::string_view(sniffed.fault).find(c.fault), std::string_view::npos)
                << sniffed.fault;
            EXPECT_EQ(sniffed.faultLine, c.faultLine);
            continue;
        }
        ASSERT_EQ(sniffed.fault, nullptr) << sniffed.fault;
        EXPECT_EQ(sniffed.format.utf8, c.format.utf8);
        EXPECT_EQ(sniffed.format.separator, c.format.separator);
        EXPECT_EQ(sniffed.format.start, c.format.start);
        EXPECT_EQ(sniffed.format.firstLine, c.format.firstLine);
    }
}

// A read that ends inside a character of 2, 3 or 4 bytes lacks the rest of it, whatever comes
// before; one that ends after a whole character, or a byte that begins none, lacks nothing.
TEST(LackingUtf8, TheRestOfACharacterCutAtEachPoint) {
    for (const std::string_view before : {""sv, "a"sv, "α"sv, "\x80"sv}) {
        for (const std::string_view character : {"a"sv, "α"sv, "€"sv, "😀"sv}) {
            for (std::size_t cut = 0; cut <= character.size(); ++cut) {
                const std::string bytes =
                    std::string(before) + std::string(character.substr(0, cut));
                const std::size_t lacking = cut == 0 ? 0 : character.size() - cut;
                EXPECT_EQ(cli::LackingUtf8(bytes), lacking) << testing::PrintToString(bytes);
            }
        }
    }
    for (const std::string_view bytes : {"a\xC1"sv, "\xFF"sv, "\x80\x80\x80"sv, "€\x80"sv}) {
        EXPECT_EQ(cli::LackingUtf8(bytes), 0u) << testing::PrintToString(bytes);
    }
}

// After ASCII of any length, which is tested in runs: a character whole, cut or not UTF-8.
TEST(IsUtf8, ACharacterAfterAnyRunOfAscii) {
    for (std::size_t ascii = 0; ascii <= 130; ++ascii) {
        const std::string run(ascii, 'a');
        SCOPED_TRACE(ascii);
        EXPECT_TRUE(cli::IsUtf8(run + "α;€"));
        EXPECT_FALSE(cli::IsUtf8(run + "\xC1;"));
        EXPECT_FALSE(cli::IsUtf8(run + "\xCE"));
        EXPECT_FALSE(cli::IsUtf8(run + "\xED\xA0\x80"));  // a surrogate
    }
}

}  // namespace
