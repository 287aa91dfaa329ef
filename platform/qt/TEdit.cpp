// SPDX-License-Identifier: MIT
#include "platform/TEdit.h"

#include "platform/qt/native.h"
#include "platform/qt/qt_windows1253.h"

TEdit::TEdit(TForm& owner) : TControl(std::make_unique<Native>(new QLineEdit(NativeOf(&owner)))) {}

std::string TEdit::Text() const {
    return EncodeWindows1253(NativeOf(this)->text());
}
