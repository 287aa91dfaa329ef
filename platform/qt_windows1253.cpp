// SPDX-License-Identifier: MIT
#include "platform/qt_windows1253.h"

#include "codepage/windows1253.h"

QString DecodeWindows1253(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        // Every character of the code page is one UTF-16 unit.
        *out++ = QChar(static_cast<char16_t>(
            codepage::Windows1253Character(static_cast<unsigned char>(byte))));
    }
    return text;
}

std::string EncodeWindows1253(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;  // the pair is one character, outside the code page
            bytes.push_back('?');
            continue;
        }
        // An unpaired surrogate is a character outside the code page too.
        bytes.push_back(codepage::Windows1253Byte(unit));
    }
    return bytes;
}
