// SPDX-License-Identifier: MIT
#include "cli/Options.h"

#include <optional>

#include "cli/translation.h"

namespace cli {

namespace {

std::optional<Kind> KindNamed(std::string_view name) {
    if (name == "afm") {
        return Kind::kAfm;
    }
    if (name == "amka") {
        return Kind::kAmka;
    }
    if (name == "iban") {
        return Kind::kIban;
    }
    return std::nullopt;
}

CommandLine UsageError(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::kUsageError;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    constexpr std::string_view kEncodingOption = "--encoding=";
    CommandLine line;
    Options& options = line.options;
    bool haveKind = false;
    bool onlyFiles = false;
    std::optional<CommandLine> error;
    for (const std::string_view argument : arguments) {
        if (!onlyFiles && argument.size() > 1 && argument.front() == '-') {
            if (argument == "--help") {
                line.action = CommandLine::Action::kHelp;
                return line;
            }
            if (argument == "--version") {
                line.action = CommandLine::Action::kVersion;
                return line;
            }
            if (error) {
                continue;
            }
            if (argument == "--") {
                onlyFiles = true;
            } else if (argument == "--all") {
                options.all = true;
            } else if (argument.starts_with(kEncodingOption)) {
                const std::string_view name = argument.substr(kEncodingOption.size());
                if (name == "utf-8") {
                    options.encoding = Encoding::kUtf8;
                } else if (name == "windows-1253") {
                    options.encoding = Encoding::kWindows1253;
                } else {
                    error = UsageError(Substituted(
                        _("unknown encoding '%s': expected utf-8 or windows-1253"), name));
                }
            } else {
                error = UsageError(Substituted(_("unknown option '%s'"), argument));
            }
            continue;
        }
        if (error) {
            continue;
        }
        if (haveKind) {
            options.files.emplace_back(argument);
            continue;
        }
        const std::optional<Kind> kind = KindNamed(argument);
        if (!kind) {
            error = UsageError(
                Substituted(_("unknown kind '%s': expected afm, amka or iban"), argument));
            continue;
        }
        options.kind = *kind;
        haveKind = true;
    }
    if (error) {
        return *error;
    }
    if (!haveKind) {
        return UsageError(_("missing the kind: afm, amka or iban"));
    }
    return line;
}

std::string UsageLine() {
    return _(
        "Usage: elegxoi-check afm|amka|iban [--all] [--encoding=utf-8|windows-1253] "
        "[FILE...]");
}

std::string Usage() {
    std::string usage = UsageLine() + "\n";
    usage +=
        _("Checks each line of each FILE, or of standard input when there is none or for \"-\",\n"
          "as an AFM, an AMKA or a Greek IBAN without its \"GR\", exactly as the elegxoi window\n"
          "does, and prints \"FILE:LINE: ΛΑΘΟΣ\" for each line that is not well formed, or the\n"
          "error for an AMKA whose date is not a number.\n");
    usage += "\n";
    usage +=
        _("  --all                     also print \"FILE:LINE: ΣΩΣΤΟ\" for each well-formed line\n"
          "  --encoding=utf-8          the files are UTF-8 (the default)\n"
          "  --encoding=windows-1253   the files are in the Greek Windows code page\n"
          "  --help                    print this help and end\n"
          "  --version                 print the version and end\n");
    usage += "\n";
    usage +=
        _("Exit status: 0 when every line is well formed, 1 when any is not, 2 for a wrong\n"
          "command line or a file that cannot be read.\n");
    return usage;
}

}  // namespace cli
