// SPDX-License-Identifier: MIT
// Αποκωδικοποίηση BMP (BMP decoding): uncompressed 24-bit Windows bitmaps, read front to back
// in place and decoded at the size they are shown, so that a large picture is never copied or
// held decoded at its full size.
#pragma once

#include <string_view>

#include "platform/pictures/bitmap.h"

// Returns the size of the BMP file `file`. Throws EFormError when it is not a whole,
// uncompressed 24-bit BMP (BITMAPINFOHEADER or later, rows bottom-up or top-down).
[[nodiscard]] Size BmpSize(std::string_view file);

// Decodes the BMP file `file` at `size`, shrunk by ShrinkRows. Throws EFormError as BmpSize
// does.
[[nodiscard]] Bitmap DecodeBmp(std::string_view file, Size size);
