// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <string>

#include "cli/Options.h"
#include "cli/batch_parts.h"
#include "cli/lines.h"
#include "cli/system_io.h"
#include "cli/table.h"
#include "cli/translation.h"

namespace cli {

// Help and version go to standard output, with status 2 when the write fails; a wrong command line
// writes its error, the usage line and a hint on standard error and returns 2. Only a check
// reaches the code after the switch.
int RunCommand(std::span<const std::string_view> arguments) {
    const CommandLine command = ParseCommandLine(arguments);
    switch (command.action) {
        case CommandLine::Action::kHelp: {
            const std::string usage = Usage();
            return WriteBytes(kStandardOutput, usage.data(), usage.size()) < 0 ? 2 : 0;
        }
        case CommandLine::Action::kVersion: {
            const std::string version = std::string(kProgram) + ' ' + ELEGXOI_VERSION + '\n';
            return WriteBytes(kStandardOutput, version.data(), version.size()) < 0 ? 2 : 0;
        }
        case CommandLine::Action::kUsageError:
            WriteError(ForStandardError(command.error) + "\n" + UsageLine() + "\n" +
                       _("More with 'elegxoi-check --help'."));
            return 2;
        case CommandLine::Action::kCheck:
            break;
    }
    const Options& options = command.options;
    // Named columns or `byHeadings` mean that the files are read as tables; otherwise each line is
    // judged as a text.
    if (!options.columns.empty() || options.byHeadings) {
        return CheckTables(options);
    }
    return CheckLines(options);
}

}  // namespace cli
