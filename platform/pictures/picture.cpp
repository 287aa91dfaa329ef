// SPDX-License-Identifier: MIT
#include "platform/pictures/picture.h"

#include <string>

#include "platform/EFormError.h"
#include "platform/pictures/bmp_decoder.h"
#include "platform/pictures/jpeg_decoder.h"
#include "platform/pictures/proportional_size.h"

Size PictureSize(std::string_view stream) {
    if (stream.starts_with("\xFF\xD8")) {
        return JpegSize(stream);
    }
    if (stream.starts_with("BM")) {
        return BmpSize(stream);
    }
    throw EFormError("neither a JPEG nor a BMP picture");
}

Bitmap DecodePicture(std::string_view stream, Size box, bool proportional) {
    const Size picture = PictureSize(stream);
    const Size shown = proportional ? ProportionalSize(picture, box) : picture;
    return stream.starts_with("BM") ? DecodeBmp(stream, shown) : DecodeJpeg(stream, shown);
}

EFormError PictureError(std::string_view name, std::string_view reason) {
    return EFormError("picture " + std::string(name) + ": " + std::string(reason));
}
