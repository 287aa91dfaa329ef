// SPDX-License-Identifier: MIT
#include "platform/qt/ApplicationStyle.h"

#include <QWidget>

#include "platform/Backend.h"

void ApplicationStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (!widget->toolTip().isEmpty() && widget->toolTipDuration() < 0) {
        widget->setToolTipDuration(kHintHidePause);
    }
}

int ApplicationStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kHintPause;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const {
    if (option != nullptr) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    auto [icon, made] = icons_.try_emplace(standardIcon);
    if (made) {
        icon->second = QProxyStyle::standardIcon(standardIcon, nullptr, widget);
    }
    return icon->second;
}
