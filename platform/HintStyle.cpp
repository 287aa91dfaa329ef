/*
 * Applies the platform's tooltip timing. The wake-up-delay style hint is answered with kHintPause,
 * and polishing gives each widget that has a tooltip but no duration of its own kHintHidePause.
 */
#include "platform/HintStyle.h"

#include <QWidget>

void HintStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (!widget->toolTip().isEmpty() && widget->toolTipDuration() < 0) {
        widget->setToolTipDuration(kHintHidePause);
    }
}

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kHintPause;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
