// SPDX-License-Identifier: MIT
// Τίτλος εφαρμογής (application title): the caption of the application's message boxes,
// derived from the file name that the program was started under.
#pragma once

#include <QString>
#include <QStringView>

// Returns the title for the program file `path`: the directory (everything up to the last "/")
// and everything from the first "." of the file name on are removed, every character after the
// first is lower-cased, the first kept as it is ("/usr/bin/elegxoi" → "elegxoi",
// "ELEGXOI.EXE" → "Elegxoi"). A name that starts with "." gives the empty title. A
// "\" is part of a name, not a separator. A surrogate pair counts as one character. Never fails.
[[nodiscard]] QString ApplicationTitle(QStringView path);
