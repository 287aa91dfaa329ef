// SPDX-License-Identifier: MIT
#include "platform/TLabel.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "platform/qt/accessible_factory.h"
#include "platform/qt/native.h"
#include "platform/qt/qt_windows1253.h"

namespace {

// What a screen reader sees of a label: its caption, as static text or, for a notification, as
// a notification. Orca 43 drops the showing and name changes of static text; it speaks a
// notification that comes into view, each time it does.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(LabelWidget& label)
        : QAccessibleWidget(&label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return Label().label.Notification() ? QAccessible::Notification : QAccessible::StaticText;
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

LabelWidget::LabelWidget(const TLabel& shown, QWidget* parent) : QLabel(parent), label(shown) {
    // A caption may carry what the user typed: never interpret it as markup.
    setTextFormat(Qt::PlainText);
    InstallAccessibleFactory<LabelWidget, AccessibleLabel>();
}

TLabel::TLabel(TForm& owner)
    : TControl(std::make_unique<Native>(new LabelWidget(*this, NativeOf(&owner)))) {}

void TLabel::ShowCaption(std::string_view windows1253) {
    NativeOf(this)->setText(DecodeWindows1253(windows1253));
}

void TLabel::ApplyStyle() {
    NativeOf(this)->setWordWrap(wordWrap_);
    NativeOf(this)->setAlignment(alignment_ == Graphics::taCenter ? Qt::AlignHCenter | Qt::AlignTop
                                                                  : Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::FitText() {
    LabelWidget& label = *NativeOf(this);
    const QFontMetrics metrics(label.font());
    if (wordWrap_) {
        const QRect lines = metrics.boundingRect(QRect(0, 0, Bounds().size.width, QWIDGETSIZE_MAX),
                                                 Qt::TextWordWrap | Qt::AlignHCenter, label.text());
        label.resize(lines.size());
    } else {
        label.resize(metrics.size(Qt::TextSingleLine, label.text()));
    }
}
