// SPDX-License-Identifier: MIT
#include "platform/TEdit.h"

#include "platform/qt_windows1253.h"

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

std::string TEdit::Text() const {
    return EncodeWindows1253(text());
}
