// Αποκωδικοποίηση BMP (BMP decoding): uncompressed 24-bit Windows bitmaps, read front to back
// at the size they are shown, so that a large picture is never held decoded at its full size.
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>

// A BMP file's bytes, read once from front to back.
class BmpReader {
public:
    virtual ~BmpReader() = default;
    // The file's size in bytes.
    [[nodiscard]] virtual std::uint64_t Size() const = 0;
    // Copies the next `count` bytes into `into`. Throws EFormError when fewer remain or they
    // cannot be read.
    virtual void Read(unsigned char* into, std::size_t count) = 0;
};

// Returns the size of the BMP file that `file` reads, consuming its headers. Throws EFormError
// when it is not a whole, uncompressed 24-bit BMP (BITMAPINFOHEADER or later, rows bottom-up or
// top-down).
[[nodiscard]] QSize BmpSize(BmpReader& file);

// Decodes the BMP file that `file` reads, at `size`, no larger than the picture in either
// direction: each pixel is the mean of the picture's pixels that fall into it (a box filter),
// so shrinking keeps thin lines visible. An empty `size` gives a null image. Throws EFormError
// as BmpSize does.
[[nodiscard]] QImage DecodeBmp(BmpReader& file, QSize size);
