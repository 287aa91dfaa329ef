#include "platform/bmp_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/EFormError.h"
#include "platform/InflateReader.h"

namespace {

struct Layout {
    int width;
    int height;
    bool bottomUp;
    std::size_t pixels;  // offset of the first stored row
    std::size_t stride;  // bytes per stored row, padded to 4
};

std::uint32_t Read32(const unsigned char* data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 |
           static_cast<std::uint32_t>(data[at + 3]) << 24;
}

std::uint16_t Read16(const unsigned char* data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

// Reads the headers and everything before the first stored row.
Layout ReadLayout(InflateReader& file) {
    constexpr std::size_t kHeaders = 14 + 40;  // BITMAPFILEHEADER, BITMAPINFOHEADER
    unsigned char header[kHeaders];
    if (file.Size() < kHeaders) {
        throw EFormError("not a BMP file");
    }
    file.Read(header, kHeaders);
    if (header[0] != 'B' || header[1] != 'M') {
        throw EFormError("not a BMP file");
    }
    const auto width = static_cast<std::int32_t>(Read32(header, 18));
    const auto height = static_cast<std::int32_t>(Read32(header, 22));
    if (Read32(header, 14) < 40 || Read16(header, 26) != 1 || Read16(header, 28) != 24 ||
        Read32(header, 30) != 0) {
        throw EFormError("not an uncompressed 24-bit BMP");
    }
    if (width <= 0 || height == 0 || height == INT32_MIN || width > 0x7FFF ||
        std::abs(height) > 0x7FFF) {
        throw EFormError("BMP size out of range");
    }
    const Layout layout{width, std::abs(height), height > 0, Read32(header, 10),
                        (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4};
    if (layout.pixels < kHeaders ||
        layout.pixels + layout.stride * static_cast<std::size_t>(layout.height) > file.Size()) {
        throw EFormError("BMP file truncated");
    }
    std::vector<unsigned char> skipped(layout.pixels - kHeaders);
    file.Read(skipped.data(), skipped.size());
    return layout;
}

}  // namespace

QSize BmpSize(InflateReader& file) {
    const Layout layout = ReadLayout(file);
    return {layout.width, layout.height};
}

QImage DecodeBmp(InflateReader& file, QSize size) {
    const Layout layout = ReadLayout(file);
    if (size.isEmpty()) {
        return {};
    }
    const int width = std::min(size.width(), layout.width);
    const int height = std::min(size.height(), layout.height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        throw EFormError("BMP picture too large to hold in memory");
    }
    // The picture's columns that fall into each column of the image: [first[x], first[x + 1]).
    std::vector<int> first(static_cast<std::size_t>(width) + 1, layout.width);
    for (int x = layout.width - 1; x >= 0; --x) {
        first[static_cast<std::size_t>(std::int64_t{x} * width / layout.width)] = x;
    }
    // Sums of blue, green and red for each pixel of the image row being gathered: the picture's
    // rows that fall into one image row, a band, are added up before the row is written. One
    // row's share, at most 32767 pixels of 255, fits in 32 bits; a whole band needs 64.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 3);
    std::vector<unsigned char> row(layout.stride);
    int band = -1;
    int rowsInBand = 0;
    const auto writeBand = [&] {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(band));
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::uint64_t n = static_cast<std::uint64_t>(rowsInBand) *
                                    static_cast<std::uint64_t>(first[x + 1] - first[x]);
            const auto mean = [n](std::uint64_t sum) {
                return static_cast<int>((sum + n / 2) / n);
            };
            out[x] = qRgb(mean(sums[3 * x + 2]), mean(sums[3 * x + 1]), mean(sums[3 * x]));
        }
        std::fill(sums.begin(), sums.end(), std::uint64_t{0});
        rowsInBand = 0;
    };
    // Rows come in the order they are stored; a band's rows are next to each other either way.
    for (int stored = 0; stored < layout.height; ++stored) {
        const int y = layout.bottomUp ? layout.height - 1 - stored : stored;
        const auto rowBand = static_cast<int>(std::int64_t{y} * height / layout.height);
        if (rowBand != band && rowsInBand > 0) {
            writeBand();
        }
        band = rowBand;
        file.Read(row.data(), row.size());
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            std::uint32_t blue = 0, green = 0, red = 0;
            const unsigned char* const end = row.data() + 3 * first[x + 1];
            for (const unsigned char* pixel = row.data() + 3 * first[x]; pixel < end; pixel += 3) {
                blue += pixel[0];
                green += pixel[1];
                red += pixel[2];
            }
            sums[3 * x] += blue;
            sums[3 * x + 1] += green;
            sums[3 * x + 2] += red;
        }
        ++rowsInBand;
    }
    writeBand();
    return image;
}
