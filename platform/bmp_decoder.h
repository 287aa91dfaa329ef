// Αποκωδικοποίηση BMP (BMP decoding): uncompressed 24-bit Windows bitmaps, carried
// zlib-compressed and read front to back as they inflate, at the size they are shown, so that a
// large picture is never held whole, neither as its file nor decoded at its full size.
#pragma once

#include <QImage>
#include <QSize>

class InflateReader;

// Returns the size of the BMP file that `file` inflates, consuming its headers. Throws EFormError
// when it is not a whole, uncompressed 24-bit BMP (BITMAPINFOHEADER or later, rows bottom-up or
// top-down).
[[nodiscard]] QSize BmpSize(InflateReader& file);

// Decodes the BMP file that `file` inflates, at `size`, no larger than the picture in either
// direction: each pixel is the mean of the picture's pixels that fall into it (a box filter),
// so shrinking keeps thin lines visible. An empty `size` gives a null image. Throws EFormError
// as BmpSize does.
[[nodiscard]] QImage DecodeBmp(InflateReader& file, QSize size);
