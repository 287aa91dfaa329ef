// SPDX-License-Identifier: MIT
// Κωδικοσελίδα Windows-1253 (Greek code page) for Qt's texts: the platform's Windows-1253 texts
// as QStrings, by the code page's conversion in codepage/, as Qt 6 has no Windows-1253 converter
// without ICU.
#pragma once

#include <QString>
#include <string_view>

// Decodes Windows-1253 bytes by codepage::Windows1253ToUtf16. Never fails.
[[nodiscard]] QString DecodeWindows1253(std::string_view bytes);
