// SPDX-License-Identifier: MIT
// The command line of elegxoi-check.
#pragma once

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

struct Options {
    Kind kind = Kind::kAfm;
    bool all = false;  // print the well-formed texts too
    Encoding encoding = Encoding::kUtf8;
    std::vector<std::string> files;  // "-" is standard input; none means standard input alone
};

struct CommandLine {
    enum class Action { kCheck, kHelp, kVersion, kUsageError };
    Action action = Action::kCheck;
    Options options;
    std::string error;  // for kUsageError, what is wrong
};

// What to do for `arguments`, the program's name left out: the kind first among the arguments
// that are not options, the files after it; "--help" or "--version" anywhere wins; after "--"
// every argument is a file. Never fails: a wrong command line gives kUsageError.
[[nodiscard]] CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// "Usage: " and the command's synopsis, in the user's language, without a line end.
[[nodiscard]] std::string UsageLine();

// The help text, in the user's language, ending in a line end.
[[nodiscard]] std::string Usage();

}  // namespace cli
