// SPDX-License-Identifier: MIT
// Κωδικοσελίδα Windows-1253 (Greek code page) for Qt's texts: the platform's Windows-1253 texts
// as QStrings and back, by the code page's conversions in codepage/.
//
// Qt 6 has no Windows-1253 converter without ICU, and ICU's encoder writes 0x1A for a character
// outside the code page, which the checks would strip as a blank; hence these.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Decodes Windows-1253 bytes by codepage::Windows1253ToUtf16. Never fails.
[[nodiscard]] QString DecodeWindows1253(std::string_view bytes);

// Encodes a text as Windows-1253 bytes by codepage::Utf16ToWindows1253. Never fails.
[[nodiscard]] std::string EncodeWindows1253(QStringView text);
