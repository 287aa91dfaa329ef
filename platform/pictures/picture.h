// SPDX-License-Identifier: MIT
// Εικόνες (pictures): the picture boxes' JPEG and BMP pictures decoded at the size they are
// shown, by one rule for every backend, so that each shows the same pixels.
//
// Example: the exit sign, a 1280 × 768 BMP, in a 57 × 33 box with Proportional on:
//     const Bitmap shown = DecodePicture(bytes, {57, 33}, true);  // 55 × 33 pixels
#pragma once

#include <string_view>

#include "platform/EFormError.h"
#include "platform/pictures/bitmap.h"

// The size of the JPEG or BMP picture `stream`. Throws EFormError when it is neither, or is
// damaged as DecodeJpeg or BmpSize tell.
[[nodiscard]] Size PictureSize(std::string_view stream);

// Decodes the JPEG or BMP picture `stream` for a box of size `box`: at ProportionalSize when
// `proportional`, else at its own size, which the box clips. Throws EFormError as PictureSize does.
[[nodiscard]] Bitmap DecodePicture(std::string_view stream, Size box, bool proportional);

// The error of a picture box whose picture, `name` among the program's resources, cannot be
// shown for `reason`: "picture resources/tick.jpg: Premature end of JPEG file".
[[nodiscard]] EFormError PictureError(std::string_view name, std::string_view reason);
