// SPDX-License-Identifier: MIT
#include "cli/translation.h"

#ifndef _WIN32
#include <clocale>
#include <filesystem>
#include <system_error>
#endif

namespace cli {

// Windows' own is in translation_win32.cpp.
#ifndef _WIN32
void StartTranslation() {
    std::setlocale(LC_ALL, "");
    // Numbers that a library writes into a file, as a workbook's column widths, are C's: a
    // Greek locale's decimal comma would make the workbook unreadable.
    std::setlocale(LC_NUMERIC, "C");
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path catalogues =
            program.parent_path().parent_path() / "share/locale";
        // Otherwise gettext's own folder, where a catalogue installed elsewhere may still be.
        if (std::filesystem::is_directory(catalogues, error)) {
            bindtextdomain(ELEGXOI_TEXT_DOMAIN, catalogues.c_str());
        }
    }
    // The rest of the output is UTF-8 whatever the locale's character set, and so must be the
    // system's error texts (strerror) that follow a file's name.
    bind_textdomain_codeset(ELEGXOI_TEXT_DOMAIN, "UTF-8");
    bind_textdomain_codeset("libc", "UTF-8");
    textdomain(ELEGXOI_TEXT_DOMAIN);
}
#endif

std::string Substituted(std::string_view format, std::string_view argument) {
    std::string text(format);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, argument);
    }
    return text;
}

}  // namespace cli
