// SPDX-License-Identifier: MIT
// Προσβασιμότητα (accessibility): how a control class gives screen readers an interface of its
// own, instead of the one that Qt makes for a plain widget.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

// Installs, the first time it is called for `Widget`, a factory of Qt's accessibility that gives
// every `Widget` the interface `Interface`, made from the widget as a `Widget&`. Never fails.
template <class Widget, class Interface>
void InstallAccessibleFactory() {
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(
             [](const QString& className, QObject* object) -> QAccessibleInterface* {
                 if (className != QLatin1String(Widget::staticMetaObject.className())) {
                     return nullptr;
                 }
                 return new Interface(*static_cast<Widget*>(object));
             }),
         true);
}
