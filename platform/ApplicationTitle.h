// Τίτλος εφαρμογής (application title): the caption of the application's message boxes,
// derived from the file name that the program was started under.
#pragma once

#include <QString>
#include <QStringView>

// Returns the title for the program file `path`: the directory (everything up to the last "/")
// and everything from the first "." of the file name on are removed, and every character after
// the first is lower-cased; the first is kept as it is ("/usr/bin/elegxoi" → "Elegxoi",
// "ELEGXOI.EXE" → "Elegxoi"). A name that starts with "." gives the empty title, as the rule
// says. A surrogate pair counts as one character. Never fails.
[[nodiscard]] QString ApplicationTitle(QStringView path);
