// SPDX-License-Identifier: MIT
#include "platform/TImage.h"

#include "platform/EFormError.h"
#include "platform/pictures/picture.h"

TImage::TImage(TControl& owner) : TControl(ControlKind::Image, owner) {}

void TImage::SetPicture(std::string_view resource) {
    picture_ = resource;
}

void TImage::SetProportional(bool proportional) {
    proportional_ = proportional;
}

void TImage::Loaded() {
    // The role is set whether or not there is a picture, and it depends on whether OnClick is set
    // at load time.
    backend_.SetRole(native_, OnClick ? Role::Clickable : Role::Plain);
    if (picture_.empty()) {
        return;
    }
    try {
        // `unpacked` is storage handed to the backend, and it lives until the decode ends, since
        // the returned view may refer to it.
        std::string unpacked;
        const std::optional<std::string_view> stream = backend_.Resource(picture_, unpacked);
        if (!stream) {
            throw EFormError("not found among the program's resources");
        }
        const Size box{Scaled(Bounds().size.width), Scaled(Bounds().size.height)};
        backend_.ShowPicture(native_, DecodePicture(*stream, box, proportional_));
    } catch (const EFormError& error) {
        throw PictureError(picture_, error.what());
    }
}

void TImage::Rescale() {
    TControl::Rescale();
    // Running Loaded again decodes the picture afresh at the box's newly scaled size.
    Loaded();
}

void TImage::Pressed(Point) {
    pressed_ = true;
}

void TImage::Released(std::optional<Point> at) {
    const Size box{Scaled(Bounds().size.width), Scaled(Bounds().size.height)};
    // This counts as a click only after a press, and only for a release inside [0, width) × [0,
    // height) in scaled pixels. With a width of 100, a release at x = 100 is outside.
    const bool click =
        pressed_ && at && at->x >= 0 && at->y >= 0 && at->x < box.width && at->y < box.height;
    // The flag is cleared on every release, so a second release without a new press fires nothing.
    pressed_ = false;
    if (click) {
        Fire(OnClick);
    }
}

void TImage::Activated() {
    // A screen reader's press fires straight away, with no box check.
    Fire(OnClick);
}
