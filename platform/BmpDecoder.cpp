/*
 * Reads an uncompressed 24-bit BMP held in memory and reduces it to a requested size. ReadLayout
 * checks the headers and finds where the pixel rows lie, and both BmpSize and DecodeBmp start from
 * it, so bad data throws EFormError even when nothing is drawn. DecodeBmp maps each picture column
 * to an image column, sums each band of picture rows that falls into one image row, and writes the
 * rounded means of those sums.
 */
#include "platform/BmpDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/EFormError.h"

namespace {

// Where the pixel rows are and how to walk them; height is always positive here, and bottomUp
// records the sign it was stored with.
struct Layout {
    int width;
    int height;
    bool bottomUp;
    std::size_t pixels;  // offset of the first stored row
    std::size_t stride;  // bytes per stored row, padded to 4
};

// Little-endian, as BMP fields are stored; callers read only offsets within the 54 header bytes
// that ReadLayout has already checked are present.
std::uint32_t Read32(std::string_view data, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 3])) << 24;
}

std::uint16_t Read16(std::string_view data, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      static_cast<unsigned char>(data[at + 1]) << 8);
}

Layout ReadLayout(std::string_view data) {
    constexpr std::size_t kHeaders = 14 + 40;  // BITMAPFILEHEADER, BITMAPINFOHEADER
    if (data.size() < kHeaders || !data.starts_with("BM")) {
        throw EFormError("not a BMP file");
    }
    const auto width = static_cast<std::int32_t>(Read32(data, 18));
    const auto height = static_cast<std::int32_t>(Read32(data, 22));
    // Header size at least 40, one plane, 24 bits per pixel and compression 0 (none).
    if (Read32(data, 14) < 40 || Read16(data, 26) != 1 || Read16(data, 28) != 24 ||
        Read32(data, 30) != 0) {
        throw EFormError("not an uncompressed 24-bit BMP");
    }
    // INT32_MIN is refused first because std::abs of it overflows; the 0x7FFF limit keeps a row's
    // channel sum within 32 bits.
    if (width <= 0 || height == 0 || height == INT32_MIN || width > 0x7FFF ||
        std::abs(height) > 0x7FFF) {
        throw EFormError("BMP size out of range");
    }
    // Rows are padded to 4 bytes: width 5 gives 15 bytes and a stride of (15 + 3) / 4 * 4 = 16.
    const Layout layout{width, std::abs(height), height > 0, Read32(data, 10),
                        (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4};
    // Every row read later must lie within data, so the pixel offset and all rows are checked
    // here.
    if (layout.pixels < kHeaders ||
        layout.pixels + layout.stride * static_cast<std::size_t>(layout.height) > data.size()) {
        throw EFormError("BMP file truncated");
    }
    return layout;
}

}  // namespace

QSize BmpSize(std::string_view data) {
    const Layout layout = ReadLayout(data);
    return {layout.width, layout.height};
}

QImage DecodeBmp(std::string_view data, QSize size) {
    const Layout layout = ReadLayout(data);
    // Checked after ReadLayout, so an empty size still rejects a bad file.
    if (size.isEmpty()) {
        return {};
    }
    // Never larger than the picture, so each image column and row gets at least one picture column
    // and row.
    const int width = std::min(size.width(), layout.width);
    const int height = std::min(size.height(), layout.height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        throw EFormError("BMP picture too large to hold in memory");
    }
    // The picture's columns that fall into each column of the image: [first[x], first[x + 1]).
    std::vector<int> first(static_cast<std::size_t>(width) + 1, layout.width);
    // Walking down leaves each entry at the lowest column that maps to it: 5 columns into 3 give
    // first = [0, 2, 4, 5].
    for (int x = layout.width - 1; x >= 0; --x) {
        first[static_cast<std::size_t>(std::int64_t{x} * width / layout.width)] = x;
    }
    // Sums of blue, green and red for each pixel of the image row being gathered; the picture's
    // rows that fall into one image row are added up before the row is written. One row's
    // share, at most 32767 pixels of 255, fits in 32 bits; a whole band needs 64.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 3);
    int targetRow = 0;
    int rowsInBand = 0;
    for (int y = 0; y < layout.height; ++y) {
        // The picture is walked top to bottom whatever the stored order.
        const int stored = layout.bottomUp ? layout.height - 1 - y : y;
        const auto* row = reinterpret_cast<const unsigned char*>(data.data()) + layout.pixels +
                          layout.stride * static_cast<std::size_t>(stored);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            std::uint32_t blue = 0, green = 0, red = 0;
            for (const unsigned char* pixel = row + 3 * first[x]; pixel < row + 3 * first[x + 1];
                 pixel += 3) {
                blue += pixel[0];
                green += pixel[1];
                red += pixel[2];
            }
            sums[3 * x] += blue;
            sums[3 * x + 1] += green;
            sums[3 * x + 2] += red;
        }
        ++rowsInBand;
        // A band ends when the next row maps to another image row: 5 rows into 3 give bands {0,1},
        // {2,3}, {4}.
        const bool rowEnds =
            y + 1 == layout.height ||
            static_cast<int>(std::int64_t{y + 1} * height / layout.height) != targetRow;
        if (!rowEnds) {
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(targetRow));
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // n is never zero; adding n / 2 rounds the mean to the nearest value.
            const std::uint64_t n = static_cast<std::uint64_t>(rowsInBand) *
                                    static_cast<std::uint64_t>(first[x + 1] - first[x]);
            const auto mean = [n](std::uint64_t sum) {
                return static_cast<int>((sum + n / 2) / n);
            };
            out[x] = qRgb(mean(sums[3 * x + 2]), mean(sums[3 * x + 1]), mean(sums[3 * x]));
        }
        // Cleared so that the next band starts its sums from zero.
        std::fill(sums.begin(), sums.end(), std::uint64_t{0});
        rowsInBand = 0;
        ++targetRow;
    }
    return image;
}
