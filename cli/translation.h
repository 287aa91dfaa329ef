// SPDX-License-Identifier: MIT
// The command's own texts in the user's language, by GNU gettext. The verdict words and the error
// box's message are not among them: they read as the window shows them, in every language.
#pragma once

#include <libintl.h>

#include <string>
#include <string_view>

// `text` in the language of the user's locale, or `text` itself where it has no translation.
#define _(text) gettext(text)

namespace cli {

// Takes the locale from the environment and opens the command's catalogue, which lies in
// share/locale beside the folder of the program, both where it is installed and in the build
// tree. Without a catalogue for the locale the texts stay English.
void StartTranslation();

// `format` with its first "%s" replaced by `argument`.
[[nodiscard]] std::string Substituted(std::string_view format, std::string_view argument);

}  // namespace cli
