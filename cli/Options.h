// SPDX-License-Identifier: MIT
// The command line of elegxoi-check.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Kind { kAfm, kAmka, kIban };

enum class Encoding {
    kUtf8,         // turned into Windows-1253 as the edit box's text is
    kWindows1253,  // the bytes as they are
};

// A column of a table to check, as --column names it: by its heading or by its number.
struct Column {
    std::string name;        // its heading or its number, as the user wrote it
    std::size_t number = 0;  // from 1, when named by number; else 0
    Kind kind = Kind::kAfm;
    std::string argument;  // the option's value as written, for messages
};

struct Options {
    Kind kind = Kind::kAfm;       // of the lines, without --column
    std::vector<Column> columns;  // the columns of a table; none means lines, but for:
    bool byHeadings = false;      // tables named alone: each column whose heading names a kind
    bool all = false;             // print the well-formed texts too
    bool why = false;             // say why a text is not well formed, and an IBAN's bank
    bool normalise = false;       // take away blanks, hyphens and prefixes before judging
    bool allowEmpty = false;      // an empty cell, ΚΕΝΟ, does not fail the run
    // Given by --encoding; otherwise lines are UTF-8 and a table's is found in it.
    std::optional<Encoding> encoding;
    std::optional<char> separator;   // given by --separator; otherwise found in the table
    std::string report;              // the report's file, or empty for none
    std::string sheet;               // a workbook's sheet, by name or number; empty for the first
    std::vector<std::string> files;  // "-" is standard input; none means standard input alone
};

struct CommandLine {
    enum class Action { kCheck, kHelp, kVersion, kUsageError };
    Action action = Action::kCheck;
    Options options;
    std::string error;  // for kUsageError, what is wrong
};

// What to do for `arguments`, the program's name left out. Without --column the kind comes
// first among the arguments that are not options, the files after it; with --column every such
// argument is a file. "--help" or "--version" anywhere wins; after "--" every argument is a file
// (or the kind). An option's value follows it as "--column=VALUE" or as the next argument.
// Never fails: a wrong command line gives kUsageError.
[[nodiscard]] CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// "Usage: " and the command's two synopses, in the user's language, without a final line end.
[[nodiscard]] std::string UsageLine();

// The help text, in the user's language, ending in a line end.
[[nodiscard]] std::string Usage();

}  // namespace cli
