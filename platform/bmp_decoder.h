// SPDX-License-Identifier: MIT
// Αποκωδικοποίηση BMP (BMP decoding): uncompressed 24-bit Windows bitmaps, read front to back
// in place and decoded at the size they are shown, so that a large picture is never copied or
// held decoded at its full size.
#pragma once

#include <QImage>
#include <QSize>
#include <string_view>

// Returns the size of the BMP file `file`. Throws EFormError when it is not a whole,
// uncompressed 24-bit BMP (BITMAPINFOHEADER or later, rows bottom-up or top-down).
[[nodiscard]] QSize BmpSize(std::string_view file);

// Decodes the BMP file `file` at `size`, no larger than the picture in either direction: each
// pixel is the mean of the picture's pixels that fall into it (a box filter), so shrinking keeps
// thin lines visible. An empty `size` gives a null image. Throws EFormError as BmpSize does.
[[nodiscard]] QImage DecodeBmp(std::string_view file, QSize size);
