#include "platform/BmpDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/EFormError.h"

namespace {

struct Layout {
    int width;
    int height;
    bool bottomUp;
    std::size_t pixels;  // offset of the first stored row
    std::size_t stride;  // bytes per stored row, padded to 4
};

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
    if (Read32(data, 14) < 40 || Read16(data, 26) != 1 || Read16(data, 28) != 24 ||
        Read32(data, 30) != 0) {
        throw EFormError("not an uncompressed 24-bit BMP");
    }
    if (width <= 0 || height == 0 || height == INT32_MIN || width > 0x7FFF ||
        std::abs(height) > 0x7FFF) {
        throw EFormError("BMP size out of range");
    }
    const Layout layout{width, std::abs(height), height > 0, Read32(data, 10),
                        (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4};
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
    if (size.isEmpty()) {
        return {};
    }
    const int width = std::min(size.width(), layout.width);
    const int height = std::min(size.height(), layout.height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        throw EFormError("BMP picture too large to hold in memory");
    }
    // Sums of blue, green, red and the pixel count for each pixel of the target row.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
    std::vector<int> targetColumn(static_cast<std::size_t>(layout.width));
    for (int x = 0; x < layout.width; ++x) {
        targetColumn[static_cast<std::size_t>(x)] =
            static_cast<int>(std::int64_t{x} * width / layout.width);
    }
    int targetRow = 0;
    for (int y = 0; y < layout.height; ++y) {
        const int stored = layout.bottomUp ? layout.height - 1 - y : y;
        const char* row =
            data.data() + layout.pixels + layout.stride * static_cast<std::size_t>(stored);
        for (int x = 0; x < layout.width; ++x) {
            std::uint64_t* sum =
                &sums[static_cast<std::size_t>(targetColumn[static_cast<std::size_t>(x)]) * 4];
            sum[0] += static_cast<unsigned char>(row[3 * x]);
            sum[1] += static_cast<unsigned char>(row[3 * x + 1]);
            sum[2] += static_cast<unsigned char>(row[3 * x + 2]);
            sum[3] += 1;
        }
        const bool rowEnds =
            y + 1 == layout.height ||
            static_cast<int>(std::int64_t{y + 1} * height / layout.height) != targetRow;
        if (!rowEnds) {
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(targetRow));
        for (int x = 0; x < width; ++x) {
            const std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
            const std::uint64_t n = sum[3];
            out[x] =
                qRgb(static_cast<int>((sum[2] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
                     static_cast<int>((sum[0] + n / 2) / n));
        }
        std::fill(sums.begin(), sums.end(), std::uint64_t{0});
        ++targetRow;
    }
    return image;
}
