// SPDX-License-Identifier: MIT
// The command's own texts in the user's language: by GNU gettext on Linux, and on Windows from
// the Greek catalogue compiled in. The verdict words and the error box's message are not among
// them: they read as the window shows them, in every language.
#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
// `text` in the user's language, or `text` itself where it has no translation.
#define _(text) cli::Translated(text)
// `one` or `many`, as `count` asks, in the user's language.
#define ngettext(one, many, count) cli::Translated(one, many, count)
#else
#include <libintl.h>

// `text` in the language of the user's locale, or `text` itself where it has no translation.
#define _(text) gettext(text)
#endif

namespace cli {

// On Linux, takes the locale from the environment and opens the command's catalogue, which lies
// in share/locale beside the folder of the program, both where it is installed and in the build
// tree. Without a catalogue for the locale the texts stay English. On Windows, speaks Greek when
// the user's language of Windows' own texts is Greek.
void StartTranslation();

#ifdef _WIN32
[[nodiscard]] const char* Translated(const char* text);
[[nodiscard]] const char* Translated(const char* one, const char* many, unsigned long long count);
#endif

// `format` with its first "%s" replaced by `argument`.
[[nodiscard]] std::string Substituted(std::string_view format, std::string_view argument);

}  // namespace cli
