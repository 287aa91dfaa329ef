// SPDX-License-Identifier: MIT
#include "platform/TImage.h"

#include <QAccessibleWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <algorithm>
#include <string_view>

#include "platform/EFormError.h"
#include "platform/picture.h"
#include "platform/qt/accessible_factory.h"
#include "platform/qt/widgets.h"

namespace {

// What a screen reader sees of a picture box.
class AccessibleImage : public QAccessibleWidget {
public:
    explicit AccessibleImage(ImageWidget& image)
        : QAccessibleWidget(&image, QAccessible::Graphic) {}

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
    ImageWidget& Image() const { return *static_cast<ImageWidget*>(widget()); }
};

}  // namespace

ImageWidget::ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    InstallAccessibleFactory<ImageWidget, AccessibleImage>();
}

void ImageWidget::Loaded() {
    if (picture.isEmpty()) {
        return;
    }
    const QResource resource(QStringLiteral(":/") + picture);
    if (!resource.isValid()) {
        throw PictureError(picture.toStdString(), kNotAmongResources);
    }
    try {
        // In place when stored uncompressed.
        const QByteArray bytes = resource.uncompressedData();
        const std::string_view stream(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (stream.empty() && resource.size() > 0) {
            throw EFormError("compressed picture damaged");
        }
        const Size own = ::PictureSize(stream);
        pictureSize_ = QSize(own.width, own.height);
        Bitmap shown = DecodePicture(stream, {width(), height()}, proportional);
        // The pixels are 0xFFRRGGBB: Qt's RGB32.
        shown_ = QImage(shown.width, shown.height, QImage::Format_RGB32);
        for (int y = 0; y < shown.height; ++y) {
            std::copy_n(shown.pixels.data() +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width),
                        shown.width, reinterpret_cast<QRgb*>(shown_.scanLine(y)));
        }
    } catch (const EFormError& error) {
        throw PictureError(picture.toStdString(), error.what());
    }
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown_);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        Click();
    }
}

TImage::TImage(TForm& owner)
    : TControl(std::make_unique<Native>(new ImageWidget(*this, Widget(&owner)))) {}

void TImage::SetPicture(std::string_view resource) {
    Widget(this)->picture =
        QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
}

void TImage::SetProportional(bool proportional) {
    Widget(this)->proportional = proportional;
}

void TImage::Loaded() {
    Widget(this)->Loaded();
}
