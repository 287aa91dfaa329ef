// SPDX-License-Identifier: MIT
#include "platform/TImage.h"

#include "platform/EFormError.h"
#include "platform/pictures/picture.h"

void TImage::SetPicture(std::string_view resource) {
    picture_ = resource;
}

void TImage::SetProportional(bool proportional) {
    proportional_ = proportional;
}

void TImage::Loaded() {
    if (picture_.empty()) {
        return;
    }
    try {
        std::string unpacked;
        const std::optional<std::string_view> stream = Resource(unpacked);
        if (!stream) {
            throw EFormError("not found among the program's resources");
        }
        ShowBitmap(DecodePicture(*stream, BoxSize(), proportional_));
    } catch (const EFormError& error) {
        throw PictureError(picture_, error.what());
    }
}
