// SPDX-License-Identifier: MIT
#include "platform/application_title.h"

QString ApplicationTitle(QStringView path) {
    QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return QString();
    }
    // Lower-casing leaves a lone low surrogate as it is, so a first character made of a
    // surrogate pair is kept whole too.
    return name.first(1).toString() + name.sliced(1).toString().toLower();
}
