// SPDX-License-Identifier: MIT
#include "platform/TEdit.h"

#include "codepage/windows1253.h"
#include "platform/win32/native.h"

TEdit::TEdit(TForm& owner)
    : TControl(std::make_unique<Native>(*this, NativeOf(&owner), L"EDIT",
                                        ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE)) {}

std::string TEdit::Text() const {
    // By the code page's own table whatever GetACP() says, never by WideCharToMultiByte, whose
    // best fit would make a full-width digit an ASCII one.
    return codepage::Utf16ToWindows1253(WindowText(NativeOf(this)->window));
}
