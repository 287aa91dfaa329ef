// SPDX-License-Identifier: MIT
#include "platform/TEdit.h"

#include "codepage/windows1253.h"

TEdit::TEdit(TControl& owner) : TControl(ControlKind::Edit, owner) {}

std::string TEdit::Text() const {
    // By the code page's own table, never by the system's, whose best fit would make a
    // full-width digit an ASCII one.
    return codepage::Utf16ToWindows1253(backend_.Text(native_));
}
