// SPDX-License-Identifier: MIT
#include "platform/FontNameSetting.h"

#include <QWidget>

#include "platform/graphics.h"

namespace Graphics {

// Remembers the family last set and reports it, falling back to the widget's font family while
// none is set.
QString FontNameSetting::Get(const QWidget& widget) const {
    return family_.isNull() ? widget.font().family() : family_;
}

void FontNameSetting::Set(QWidget& widget, const QString& family) {
    family_ = family;
    SetFontName(widget, family);
}

}  // namespace Graphics
