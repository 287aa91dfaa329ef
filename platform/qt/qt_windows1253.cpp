// SPDX-License-Identifier: MIT
#include "platform/qt/qt_windows1253.h"

#include "codepage/windows1253.h"

QString DecodeWindows1253(std::string_view bytes) {
    const std::u16string text = codepage::Windows1253ToUtf16(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
