/*
 * Derives a message-box caption from a path's file name, cut at its first dot.
 */
#include "platform/ApplicationTitle.h"

QString ApplicationTitle(QStringView path) {
    QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return QString();
    }
    // A leading surrogate pair stays whole and is not lower-cased.
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.first(first).toString() + name.sliced(first).toString().toLower();
}
