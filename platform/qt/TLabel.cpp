// SPDX-License-Identifier: MIT
#include "platform/TLabel.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "platform/qt/accessible_factory.h"
#include "platform/qt/qt_windows1253.h"
#include "platform/qt/widgets.h"

namespace {

// What a screen reader sees of a label: its caption, as static text or, for a notification, as
// a notification. Orca 43 drops the showing and name changes of static text; it speaks a
// notification that comes into view, each time it does.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(LabelWidget& label)
        : QAccessibleWidget(&label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return Label().Notification() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Label().accessibleName().isEmpty()) {
            return Label().text();
        }
        return QAccessibleWidget::text(kind);
    }

private:
    LabelWidget& Label() const { return *static_cast<LabelWidget*>(widget()); }
};

}  // namespace

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    // A caption may carry what the user typed: never interpret it as markup.
    setTextFormat(Qt::PlainText);
    InstallAccessibleFactory<LabelWidget, AccessibleLabel>();
}

void LabelWidget::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void LabelWidget::Loaded() {
    loaded_ = true;
    notification_ = isHidden();
    designedWidth_ = width();
    AdjustBounds();
}

void LabelWidget::AdjustBounds() {
    // Until the form is loaded, the font and the designed width are not final.
    if (!loaded_ || !autoSize_) {
        return;
    }
    const QFontMetrics metrics(font());
    if (wordWrap()) {
        const QRect lines = metrics.boundingRect(QRect(0, 0, designedWidth_, QWIDGETSIZE_MAX),
                                                 Qt::TextWordWrap | Qt::AlignHCenter, text());
        resize(lines.size());
    } else {
        resize(metrics.size(Qt::TextSingleLine, text()));
    }
}

TLabel::TLabel(TForm& owner)
    : TControl(std::make_unique<Native>(new LabelWidget(Widget(&owner)))) {}

void TLabel::SetAutoSize(bool autoSize) {
    Widget(this)->SetAutoSize(autoSize);
}

void TLabel::SetWordWrap(bool wordWrap) {
    Widget(this)->setWordWrap(wordWrap);
    Widget(this)->AdjustBounds();
}

void TLabel::SetAlignment(Graphics::TAlignment alignment) {
    Widget(this)->setAlignment(alignment == Graphics::taCenter ? Qt::AlignHCenter | Qt::AlignTop
                                                               : Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(std::string_view windows1253) {
    Widget(this)->setText(DecodeWindows1253(windows1253));
    Widget(this)->AdjustBounds();
}

void TLabel::Loaded() {
    Widget(this)->Loaded();
}
