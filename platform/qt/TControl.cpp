// SPDX-License-Identifier: MIT
// The settings that every control has, on its Qt widget.
#include <QString>

#include "platform/qt/graphics.h"
#include "platform/qt/native.h"
#include "platform/qt/qt_windows1253.h"

TControl::TControl(std::unique_ptr<Native> native) : native_(std::move(native)) {}

TControl::~TControl() = default;

void TControl::SetName(std::string_view name) {
    NativeOf(this)->setObjectName(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void TControl::ApplyBounds() {
    NativeOf(this)->setGeometry(bounds_.at.x, bounds_.at.y, bounds_.size.width,
                                bounds_.size.height);
}

void TControl::SetVisible(bool visible) {
    NativeOf(this)->setVisible(visible);
}

bool TControl::Visible() const {
    return !NativeOf(this)->isHidden();
}

void TControl::SetFontName(std::string_view name) {
    qt_graphics::SetFontName(*NativeOf(this), DecodeWindows1253(name));
}

void TControl::SetFontHeight(int height) {
    qt_graphics::SetFontHeight(*NativeOf(this), height);
}

void TControl::SetFontColor(Graphics::TColor color) {
    qt_graphics::SetFontColor(*NativeOf(this), color);
}

void TControl::SetHint(std::string_view windows1253) {
    NativeOf(this)->setToolTip(DecodeWindows1253(windows1253));
}

void TControl::SetAccessibleName(std::string_view windows1253) {
    NativeOf(this)->setAccessibleName(DecodeWindows1253(windows1253));
}

void TControl::SetAccessibleDescription(std::string_view windows1253) {
    NativeOf(this)->setAccessibleDescription(DecodeWindows1253(windows1253));
}
