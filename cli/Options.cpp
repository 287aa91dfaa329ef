// SPDX-License-Identifier: MIT
#include "cli/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "cli/headings.h"
#include "cli/system_io.h"
#include "cli/translation.h"

namespace cli {

namespace {

// Whether the file `name` is named as a workbook of a kind that a report is never written as:
// the report would be CSV under that name, which a spreadsheet refuses to open.
bool NamesOtherWorkbook(std::string_view name) {
    // The endings are lowercase and each byte of the name is lowered before comparing, so
    // "Book.ODS" matches; ".xlsx" and ".csv" are not in the list.
    for (const std::string_view ending : {".xls", ".xlsm", ".xlsb", ".xltx", ".ods", ".fods"}) {
        if (name.size() >= ending.size() &&
            std::equal(
                ending.begin(), ending.end(), name.end() - ending.size(),
                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            return true;
        }
    }
    return false;
}

// Shared by ColumnNamed and ParseCommandLine, so an unknown kind reads the same in --column and as
// the first argument.
std::string UnknownKind(std::string_view name) {
    return Substituted(
        _("unknown kind '%s': expected afm, amka or iban, or in Greek ΑΦΜ, ΑΜΚΑ or ΙΒΑΝ"), name);
}

// Whether `name` looks like a file's, a folder in it or an ending such as ".xlsx", as a
// table named alone that is not there does.
bool LooksLikeFile(std::string_view name) {
    // E.g. "data.csv" has the ending "csv" and looks like a file. "afm" has no dot, so its ending
    // is empty and only a "/" or "\" would make it one. ".hidden" has its dot at 0 and "x.abcdef"
    // an ending of 6, so neither looks like a file.
    const std::size_t dot = name.rfind('.');
    const std::string_view ending = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    return name.find_first_of("/\\") != std::string_view::npos ||
           (dot > 0 && !ending.empty() && ending.size() <= 5 &&
            std::all_of(ending.begin(), ending.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }));
}

bool AllDigits(std::string_view text) {
    // An empty text has no digits, so it is no number.
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The column of "COLUMN=KIND", or what is wrong with it. KIND follows the last "=", so that a
// heading may hold one.
std::optional<Column> ColumnNamed(std::string_view value, std::string& error) {
    // E.g. "A=B=afm" is the column "A=B" as afm; "=afm" has its "=" at 0 and names no column.
    const std::size_t equals = value.rfind('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = Substituted(_("'%s' names no column: expected COLUMN=KIND, as ΑΦΜ=afm or 3=afm"),
                            value);
        return std::nullopt;
    }
    const std::string_view name = value.substr(0, equals);
    const std::optional<Kind> kind = KindNamed(value.substr(equals + 1));
    if (!kind) {
        error = UnknownKind(value.substr(equals + 1));
        return std::nullopt;
    }
    Column column;
    column.name = name;
    column.kind = *kind;
    column.argument = value;
    // Only a name of digits alone is a number: "3=afm" gives column 3 and so does "03=afm", while
    // "3a=afm" stays a heading.
    if (AllDigits(name)) {
        // A number too large for any table finds no column, as any number past its last.
        if (std::from_chars(name.data(), name.data() + name.size(), column.number).ec !=
            std::errc()) {
            // from_chars can fail here only when the digits overflow, since AllDigits rules out
            // anything else.
            column.number = std::numeric_limits<std::size_t>::max();
        }
        if (column.number == 0) {
            error = Substituted(_("'%s': columns are numbered from 1"), value);
            return std::nullopt;
        }
    }
    return column;
}

std::optional<char> SeparatorNamed(std::string_view name) {
    if (name == ";" || name == ",") {
        // The name is one byte here, so that byte is the separator.
        return name.front();
    }
    if (name == "tab" || name == "\t") {
        // Either the word or a tab character itself is accepted.
        return '\t';
    }
    return std::nullopt;
}

// Carries only the action and the error; the options are left at their defaults.
CommandLine UsageError(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::kUsageError;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    // Arguments are scanned in order. --help and --version end the scan at once, whatever errors
    // came before; every other error is only recorded, so that the kind check below can weigh it.
    CommandLine line;
    Options& options = line.options;
    // The first thing wrong, and the argument at which it was found.
    std::optional<std::string> error;
    std::size_t errorAt = 0;
    // Only the first error is kept, with the index of its argument, so errorAt orders it against
    // the positional kind judged later.
    const auto fail = [&error, &errorAt](std::size_t at, std::string text) {
        if (!error) {
            error = std::move(text);
            errorAt = at;
        }
    };
    // The first option that only a table takes, and where it was.
    std::string_view tableOption;
    std::size_t tableOptionAt = 0;
    // positional holds indices, so each one stays comparable with errorAt.
    std::vector<std::size_t> positional;  // the indices of the arguments that are not options
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // After "--", and for a lone "-" (standard input) or any argument not starting with "-",
        // the argument is a file, a table or the kind.
        if (onlyFiles || argument.size() <= 1 || argument.front() != '-') {
            positional.push_back(i);
            continue;
        }
        if (argument == "--help") {
            line.action = CommandLine::Action::kHelp;
            return line;
        }
        if (argument == "--version") {
            line.action = CommandLine::Action::kVersion;
            return line;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        // "--name=value", "--name value", and "-d" as csvkit and xsv spell the separator:
        // "-d;" or "-d ;".
        std::string_view name = argument;
        std::optional<std::string_view> value;
        if (argument.starts_with("--")) {
            // The first "=" splits: "--column=A=afm" gives the value "A=afm".
            const std::size_t equals = argument.find('=');
            if (equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                value = argument.substr(equals + 1);
            }
        } else if (argument.starts_with("-d")) {
            // Any argument starting with "-d" is the separator option, and its rest is the value:
            // "-d;" gives ";".
            name = "-d";
            if (argument.size() > 2) {
                value = argument.substr(2);
            }
        }
        // Every option here takes a value; all but --column and --encoding also count as table
        // options.
        const bool tableOnly =
            name == "--report" || name == "--separator" || name == "-d" || name == "--sheet";
        const bool takesValue = tableOnly || name == "--column" || name == "--encoding";
        // Without an inline value the next argument is taken whole, even one starting with "-":
        // "--report --why" makes "--why" the report.
        if (takesValue && !value) {
            if (i + 1 == arguments.size()) {
                fail(i, Substituted(_("option '%s' needs a value"), name));
                // A missing value means this is the last argument, so continuing ends the loop.
                continue;
            }
            value = arguments[++i];
        }
        if (tableOnly && tableOption.empty()) {
            tableOption = name;
            // When the value was the next argument, i already points at it.
            tableOptionAt = i;
        }
        if (name == "--column") {
            std::string wrong;
            if (std::optional<Column> column = ColumnNamed(*value, wrong)) {
                options.columns.push_back(std::move(*column));
            } else {
                // ColumnNamed fills wrong; an error there does not stop the scan.
                fail(i, wrong);
            }
        } else if (name == "--report") {
            // An empty name, as an unset variable in a script gives, would mean no report.
            if (value->empty()) {
                fail(i, Substituted(_("option '%s' needs a value"), name));
            } else if (*value == "-") {
                // A report of "-" is refused rather than taken as a file named "-".
                fail(i, _("the report goes to a file, not to standard output"));
            } else if (NamesOtherWorkbook(*value)) {
                fail(i, _("a report is a workbook when its name ends in .xlsx, and CSV otherwise: "
                          "name it .xlsx or .csv"));
            }
            // The value is stored even after a failure; any recorded error returns a usage error
            // in place of the options.
            options.report = *value;
        } else if (name == "--sheet") {
            if (value->empty()) {
                fail(i, Substituted(_("option '%s' needs a value"), name));
            }
            options.sheet = *value;
        } else if (name == "--separator" || name == "-d") {
            options.separator = SeparatorNamed(*value);
            if (!options.separator) {
                fail(i, Substituted(_("unknown separator '%s': expected ';', ',' or tab"), *value));
            }
        } else if (name == "--encoding") {
            // Only these exact lowercase spellings are known.
            if (*value == "utf-8") {
                options.encoding = Encoding::kUtf8;
            } else if (*value == "windows-1253") {
                options.encoding = Encoding::kWindows1253;
            } else {
                fail(i, Substituted(_("unknown encoding '%s': expected utf-8 or windows-1253"),
                                    *value));
            }
        } else if (argument == "--all") {
            // Flags are compared with the whole argument, so "--all=1" is split to "--all" but
            // matches nothing here and is an unknown option.
            options.all = true;
        } else if (argument == "--why") {
            options.why = true;
        } else if (argument == "--normalise" || argument == "--allow-empty") {
            (argument == "--normalise" ? options.normalise : options.allowEmpty) = true;
            // These two count as table options like --report, though they take no value.
            if (tableOption.empty()) {
                tableOption = argument;
                tableOptionAt = i;
            }
        } else {
            fail(i, Substituted(_("unknown option '%s'"), argument));
        }
    }
    // firstFile is where the files begin among the positionals: 1 after a kind, else 0.
    std::size_t firstFile = 0;
    std::optional<Kind> kind;
    // The first positional is read as a kind only when no --column names the columns.
    if (options.columns.empty() && !positional.empty()) {
        const std::string_view first = arguments[positional.front()];
        // E.g. with a file named "afm" present, "afm" is still the kind; a first positional that
        // is neither a kind, nor "-", nor an existing file leaves byHeadings false.
        kind = KindNamed(first);
        // Else a table named alone, whose columns its headings name; a kind wins over a file of
        // its name.
        options.byHeadings = !kind && (first == "-" || FileExists(std::string(first)));
    }
    if (!options.columns.empty() || options.byHeadings) {
        // In table mode --report writes one table, so a second positional is an error at its own
        // index.
        if (!options.report.empty() && positional.size() > 1) {
            fail(positional[1], _("--report takes one table"));
        }
    } else {
        // With no columns and no table, a table option is misplaced; the first one found is the
        // one reported.
        if (!tableOption.empty()) {
            fail(tableOptionAt,
                 Substituted(_("option '%s' is for tables: it needs --column, or a table in "
                               "place of the kind"),
                             tableOption));
        }
        if (positional.empty()) {
            // With no positional at all, the kind is missing; an error found earlier is still the
            // one kept.
            fail(arguments.size(),
                 _("missing the kind: afm, amka or iban, or in Greek ΑΦΜ, ΑΜΚΑ or ΙΒΑΝ"));
        } else if (kind) {
            options.kind = *kind;
            firstFile = 1;
        } else if (!error || positional.front() < errorAt) {
            const std::string_view first = arguments[positional.front()];
            error = LooksLikeFile(first)
                        ? Substituted(_("no table '%s' is there, and no kind is named so: "
                                        "expected afm, amka or iban, or a table"),
                                      first)
                        : UnknownKind(first);
        }
    }
    if (error) {
        return UsageError(*error);
    }
    // The kind, when found, is positional 0 and is skipped; each other positional is a file or
    // table, in the order given.
    for (std::size_t i = firstFile; i < positional.size(); ++i) {
        options.files.emplace_back(arguments[positional[i]]);
    }
    return line;
}

std::string UsageLine() {
    // The three forms are lines of one kind, tables by --column, and tables by their headings.
    return _(
        "Usage: elegxoi-check afm|amka|iban [--why] [--all] [--encoding=utf-8|windows-1253] "
        "[FILE...]\n"
        "  or:  elegxoi-check --column COLUMN=KIND... [--why] [--all] [--normalise] "
        "[--allow-empty]\n"
        "         [--separator=;|,|tab] [--encoding=utf-8|windows-1253] [--sheet=SHEET]\n"
        "         [--report=REPORT] [TABLE...]\n"
        "  or:  elegxoi-check [--why] [--all] [--normalise] [--allow-empty] "
        "[--separator=;|,|tab]\n"
        "         [--encoding=utf-8|windows-1253] [--sheet=SHEET] [--report=REPORT] TABLE...");
}

std::string Usage() {
    // Each paragraph is translated alone; the blank lines between them are added outside _().
    std::string usage = UsageLine() + "\n";
    usage +=
        _("Checks each line of each FILE, or of standard input when there is none or for \"-\",\n"
          "as an AFM, an AMKA or a Greek IBAN without its \"GR\", exactly as the elegxoi window\n"
          "does, and prints \"FILE:LINE: ΛΑΘΟΣ\" for each line that is not well formed, or the\n"
          "error for an AMKA whose date is not a number. The kind, here and in --column, may\n"
          "be written in either alphabet, in any case, with dots or without: AFM, ΑΦΜ and\n"
          "Α.Φ.Μ. are afm, ΑΜΚΑ is amka, ΙΒΑΝ is iban.\n");
    usage += "\n";
    usage +=
        _("With --column, checks the columns of each TABLE, a spreadsheet's CSV, instead:\n"
          "each COLUMN, by its heading or its number from 1, as KIND (afm, amka or iban), all\n"
          "in one pass, and prints \"TABLE:LINE:HEADING: ΛΑΘΟΣ\" for each cell that is not well\n"
          "formed, LINE being where its row begins. A heading is found whatever its case, dots,\n"
          "blanks and tonos, and AFM, AMKA and IBAN in either alphabet: ΑΦΜ, αφμ and AFM find\n"
          "\"Α.Φ.Μ.\". Failing a column so headed, COLUMN finds the one whose heading holds its\n"
          "words in turn, words split at _, -, / and brackets too: ΑΦΜ finds \"ΑΦΜ Αναδόχου\"\n"
          "or \"supplier_afm\"; two such columns are an error. The separator is that of a\n"
          "first line \"sep=;\", else the most frequent of ';', ',' and tab in the heading\n"
          "row. A table with a UTF-8 byte-order mark is UTF-8; one without is UTF-8 when its\n"
          "first 256 KiB are valid UTF-8, else Windows-1253.\n");
    usage += "\n";
    usage +=
        _("Named alone, with no kind and no --column, a TABLE (a file that exists, or \"-\")\n"
          "has each column checked whose heading holds the word of a kind, ΑΦΜ, ΑΜΚΑ or IBAN\n"
          "in either alphabet, as that kind, and standard error says which; a heading that\n"
          "names two kinds names neither, and a kind wins over a file of its name. A checked\n"
          "cell that is empty or blank, or that --normalise empties, is \"ΚΕΝΟ\", counted\n"
          "apart, and fails the run unless --allow-empty; a row of empty fields is skipped.\n");
    usage += "\n";
    usage +=
        _("A TABLE may be a workbook, .xlsx or .ods, found by its first bytes: its first sheet,\n"
          "or the one that --sheet names, is checked as the CSV that the spreadsheet would\n"
          "save, each cell as it shows it, and a finding gives the row that the spreadsheet\n"
          "shows, after the sheet's name when the workbook has several, as in\n"
          "\"payroll.xlsx:Φύλλο1:17:ΑΦΜ: ΛΑΘΟΣ\". Its report is CSV, UTF-8 with a byte-order\n"
          "mark and ';', as any table's is, or a workbook when REPORT ends in .xlsx. A\n"
          "workbook of Excel 97-2003 (.xls) is not read: save it as .xlsx.\n");
    usage += "\n";
    usage +=
        _("  --why                     say why each text is not well formed, and the bank of\n"
          "                            each well-formed IBAN\n"
          "  --all                     also print \"FILE:LINE: ΣΩΣΤΟ\" for each well-formed text\n"
          "  --encoding=utf-8          the files are UTF-8 (the default for lines)\n"
          "  --encoding=windows-1253   the files are in the Greek Windows code page\n"
          "  --column COLUMN=KIND      check the table's COLUMN as KIND; more than once for\n"
          "                            several columns\n"
          "  --normalise               before judging a cell, take away the blanks around it,\n"
          "                            \"EL\" before an AFM and \"GR\" before an IBAN (also in\n"
          "                            Greek letters), a fraction of zeros (094019245.0) and\n"
          "                            blanks, hyphens and dots inside; put back the leading\n"
          "                            zeros of digits alone (94019245 is judged as 094019245)\n"
          "  --allow-empty             an empty cell, ΚΕΝΟ, does not fail the run, and is\n"
          "                            printed only with --all\n"
          "  --separator=;|,|tab, -d   the table's separator, whatever the table says\n"
          "  --sheet=SHEET             the workbook's sheet to check, by its name or its\n"
          "                            number from 1, in place of its first\n"
          "  --report=REPORT           write the table again to REPORT, with the verdict, the\n"
          "                            text as judged under --normalise, the reason and an\n"
          "                            IBAN's bank after each checked column; as a workbook,\n"
          "                            every cell stored as text, when REPORT ends in .xlsx\n"
          "  --help                    print this help and end\n"
          "  --version                 print the version and end\n");
    usage += "\n";
    usage +=
        _("Example: the columns of a payroll that a spreadsheet saved as CSV, found by their\n"
          "headings, with the reasons, and the same table written again with the verdicts:\n"
          "  elegxoi-check --normalise --why --report payroll-checked.csv payroll.csv\n"
          "  payroll.csv:3:ΑΜΚΑ: ΛΑΘΟΣ: the check digit does not match (Luhn test)\n"
          "The same report as a workbook, every cell stored as text, with a filter on the\n"
          "headings and each ΛΑΘΟΣ and ΚΕΝΟ coloured:\n"
          "  elegxoi-check --normalise --report payroll-checked.xlsx payroll.csv\n");
    usage += "\n";
    usage +=
        _("Exit status: 0 when every text is well formed, 1 when any is not or a checked cell\n"
          "is empty (unless --allow-empty), 2 for a wrong command line, a file that cannot be\n"
          "read or a table that cannot be checked.\n");
    // Returns the whole help as one string, ending with the exit status paragraph.
    return usage;
}

}  // namespace cli
