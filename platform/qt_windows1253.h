// SPDX-License-Identifier: MIT
// Κωδικοσελίδα Windows-1253 (Greek code page) for Qt's texts: the edit box's text as the bytes
// that the checks read, and bytes back as a text to show, by the code page's table in codepage/.
//
// Qt 6 has no Windows-1253 converter without ICU, and ICU's encoder writes 0x1A for a character
// outside the code page, which the checks would strip as a blank; hence this codec of our own.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Decodes Windows-1253 bytes: 0x00..0x7F as ASCII, 0x80..0xFF by the code page's table.
// The seventeen bytes that the code page leaves unassigned decode to U+FFFD. Never fails.
[[nodiscard]] QString DecodeWindows1253(std::string_view bytes);

// Encodes a text as Windows-1253 bytes, one byte per character, a surrogate pair being one
// character. A character outside the code page, an unpaired surrogate included, becomes exactly
// one "?": never 0x1A, never a best-fit neighbour (a full-width or superscript digit is not an
// ASCII digit). Never fails.
[[nodiscard]] std::string EncodeWindows1253(QStringView text);
