// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/system_io.h"
#include "cli/translation.h"

#ifdef _WIN32
#include <windows.h>

// MinGW-w64's runtime expands the "*" and "?" of the arguments into the files that they match,
// as a shell does on Linux: cmd.exe passes them as typed. A pattern that matches nothing stays.
extern "C" {
int _dowildcard = -1;
}

// The arguments in UTF-8, whatever Windows' ANSI code page.
int wmain(int argc, wchar_t* argv[]) {
    cli::StartStandardStreams();
    cli::StartTranslation();
    std::vector<std::string> utf8;
    for (int i = 1; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        utf8.push_back(std::move(argument));
    }
    const std::vector<std::string_view> arguments(utf8.begin(), utf8.end());
    return cli::RunCommand(arguments);
}
#else
#include <csignal>

int main(int argc, char* argv[]) {
    // Past the limit that `ulimit -f` sets, a write then fails with EFBIG, which the command
    // reports, rather than the signal ending it without a word.
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignored, nullptr);
    cli::StartTranslation();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return cli::RunCommand(arguments);
}
#endif
