#include "platform/TImage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <string_view>

#include "platform/EFormError.h"
#include "platform/bmp_decoder.h"
#include "platform/jpeg_decoder.h"
#include "platform/program_pages.h"
#include "platform/proportional_size.h"

namespace {

std::string_view View(const QByteArray& data) {
    return {data.constData(), static_cast<std::size_t>(data.size())};
}

// The resource's bytes: in place when stored uncompressed, else uncompressed into memory.
QByteArray ResourceData(const QResource& resource) {
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    }
    QByteArray data = resource.uncompressedData();
    if (data.isEmpty() && resource.size() > 0) {
        throw EFormError("compressed picture damaged");
    }
    return data;
}

// `picture` at `size`, as it is drawn.
QImage Scaled(const QImage& picture, QSize size) {
    return picture.size() == size
               ? picture
               : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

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

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TImage::staticMetaObject.className())) {
        return nullptr;
    }
    return new AccessibleImage(*static_cast<TImage*>(object));
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // One factory serves every picture box; the first box installs it.
    [[maybe_unused]] static const bool factoryInstalled =
        (QAccessible::installFactory(MakeAccessible), true);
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
        const QByteArray bytes = ResourceData(resource);
        if (View(bytes).starts_with("\xFF\xD8")) {
            // Checked whole now, so that a bad picture fails the start, but decoded only when
            // first drawn: the tick and the cross are hidden at start.
            pictureSize_ = CheckJpeg(View(bytes));
            jpeg_ = bytes;
        } else if (View(bytes).starts_with("BM")) {
            pictureSize_ = BmpSize(View(bytes));
            // A BMP is large: the pages of the program's file that it is read from are let go as
            // soon as they are decoded, rather than stay resident for the program's lifetime.
            const ProgramPages pages(View(bytes));
            decoded_ = DecodeBmp(View(bytes), PictureRect().size(),
                                 [&pages](std::size_t done) { pages.ReleaseFirst(done); });
        } else {
            throw EFormError("neither a JPEG nor a BMP picture");
        }
    } catch (const EFormError& error) {
        throw EFormError("picture " + picture_.toStdString() + ": " + error.what());
    }
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    // Decoded and scaled when first drawn, so that a picture hidden at start costs only its check,
    // and scaled again only when the box's size has changed.
    if (const QSize shown = PictureRect().size();
        !pictureSize_.isEmpty() && (shown_.isNull() || shown_.size() != shown)) {
        shown_ = Scaled(Decoded(), shown);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown_);
}

const QImage& TImage::Decoded() noexcept {
    if (!jpeg_.isEmpty()) {
        try {
            decoded_ = DecodeJpeg(View(jpeg_));
        } catch (const EFormError&) {
            // The stream was read whole when loaded, so only memory can have run out: the box
            // stays blank.
        }
        jpeg_.clear();
    }
    return decoded_;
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
