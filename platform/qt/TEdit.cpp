// SPDX-License-Identifier: MIT
#include "platform/TEdit.h"

#include "platform/qt/qt_windows1253.h"
#include "platform/qt/widgets.h"

TEdit::TEdit(TForm& owner) : TControl(std::make_unique<Native>(new QLineEdit(Widget(&owner)))) {}

std::string TEdit::Text() const {
    return EncodeWindows1253(Widget(this)->text());
}
