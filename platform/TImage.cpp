// SPDX-License-Identifier: MIT
#include "platform/TImage.h"

#include <QAccessibleWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <string_view>

#include "platform/EFormError.h"
#include "platform/accessible_factory.h"
#include "platform/bmp_decoder.h"
#include "platform/jpeg_decoder.h"
#include "platform/proportional_size.h"

namespace {

// What a screen reader sees of a picture box.
class AccessibleImage : public QAccessibleWidget {
public:
    explicit AccessibleImage(TImage& image) : QAccessibleWidget(&image, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return Image().Clickable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override {
        return Image().Clickable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !Image().Clickable() || !Image().isEnabled()) {
            return;
        }
        // Queued, so that the screen reader's request returns before the handler runs, which
        // may open a modal box or end the program.
        QMetaObject::invokeMethod(
            &Image(), [image = &Image()] { image->Click(); }, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TImage& Image() const { return *static_cast<TImage*>(widget()); }
};

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactory<TImage, AccessibleImage>();
}

bool TImage::Clickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&TImage::OnClick));
}

void TImage::Click() {
    Fire([this] { emit OnClick(); });
}

void TImage::SetProportional(bool proportional) noexcept {
    proportional_ = proportional;
    update();
}

QRect TImage::PictureRect() const {
    return {QPoint(0, 0), proportional_ ? ProportionalSize(pictureSize_, size()) : pictureSize_};
}

void TImage::Loaded() {
    if (picture_.isEmpty()) {
        return;
    }
    const QResource resource(picture_);
    if (!resource.isValid()) {
        throw EFormError("picture " + picture_.toStdString() +
                         ": not found among the program's resources");
    }
    try {
        // In place when stored uncompressed.
        const QByteArray bytes = resource.uncompressedData();
        const std::string_view stream(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (stream.empty() && resource.size() > 0) {
            throw EFormError("compressed picture damaged");
        }
        if (stream.starts_with("\xFF\xD8")) {
            // Decoded whole: libjpeg's scaled decoding would change the pixels shown.
            const QImage decoded = DecodeJpeg(stream);
            pictureSize_ = decoded.size();
            shown_ = decoded.scaled(PictureRect().size(), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
        } else if (stream.starts_with("BM")) {
            pictureSize_ = BmpSize(stream);
            shown_ = DecodeBmp(stream, PictureRect().size());
        } else {
            throw EFormError("neither a JPEG nor a BMP picture");
        }
    } catch (const EFormError& error) {
        throw EFormError("picture " + picture_.toStdString() + ": " + error.what());
    }
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        Click();
    }
}
