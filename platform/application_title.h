// SPDX-License-Identifier: MIT
// Τίτλος εφαρμογής (application title): the caption of the application's message boxes,
// derived from the file name that the program was started under.
#pragma once

#include <string>
#include <string_view>

// Lower-cases a text by the platform's own case rules.
using LowerCase = std::u16string (*)(std::u16string_view text);

// Returns the title for the program file `path`: the folder (everything up to the last of
// `separators`) and everything from the first "." of the file name on are removed, and every
// character after the first is lower-cased by `lower`, the first kept as it is
// ("/usr/bin/elegxoi" → "elegxoi", "ELEGXOI.EXE" → "Elegxoi"). A name that starts with "."
// gives the empty title. A surrogate pair counts as one character. Never fails.
[[nodiscard]] std::u16string ApplicationTitle(std::u16string_view path,
                                              std::u16string_view separators, LowerCase lower);
