// Στυλ υποδείξεων (hint style): the application's style with the platform's tooltip timing.
#pragma once

#include <QProxyStyle>

class HintStyle : public QProxyStyle {
    Q_OBJECT

public:
    // A tooltip shows after the pointer has rested this long on its control.
    static constexpr int kHintPause = 500;
    // A tooltip hides after showing this long, unless its control says otherwise.
    static constexpr int kHintHidePause = 2500;

    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    // Gives a widget that has a tooltip, but no duration of its own, kHintHidePause. Qt polishes
    // a window's widgets before it first shows them.
    void polish(QWidget* widget) override;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
