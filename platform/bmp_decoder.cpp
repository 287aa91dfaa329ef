// SPDX-License-Identifier: MIT
#include "platform/bmp_decoder.h"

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

std::uint32_t Read32(const unsigned char* data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 |
           static_cast<std::uint32_t>(data[at + 3]) << 24;
}

std::uint16_t Read16(const unsigned char* data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

Layout ReadLayout(std::string_view file) {
    constexpr std::size_t kHeaders = 14 + 40;  // BITMAPFILEHEADER, BITMAPINFOHEADER
    if (file.size() < kHeaders || !file.starts_with("BM")) {
        throw EFormError("not a BMP file");
    }
    const auto* header = reinterpret_cast<const unsigned char*>(file.data());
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
        layout.pixels + layout.stride * static_cast<std::size_t>(layout.height) > file.size()) {
        throw EFormError("BMP file truncated");
    }
    return layout;
}

// Adds up each byte column of the `count` stored rows at `rows`, `stride` bytes apart, into
// `sums`, which hold the 32767 rows of 255 that a band can have at most.
void SumColumns(const unsigned char* rows, std::size_t stride, int count, std::size_t bytes,
                std::uint32_t* sums) {
    std::fill(sums, sums + bytes, 0);
    for (int r = 0; r < count; ++r) {
        const unsigned char* row = rows + stride * static_cast<std::size_t>(r);
        for (std::size_t i = 0; i < bytes; ++i) {
            sums[i] += row[i];
        }
    }
}

}  // namespace

QSize BmpSize(std::string_view file) {
    const Layout layout = ReadLayout(file);
    return {layout.width, layout.height};
}

QImage DecodeBmp(std::string_view file, QSize size) {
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
    // The picture's rows that fall into one image row, a band, are added up column by column
    // before the row is written. One pixel of the image, the sum over its columns, needs 64 bits.
    const auto bytes = static_cast<std::size_t>(layout.width) * 3;
    std::vector<std::uint32_t> sums(bytes);
    const auto* rows = reinterpret_cast<const unsigned char*>(file.data()) + layout.pixels;
    const auto bandOf = [&](int stored) {
        const int y = layout.bottomUp ? layout.height - 1 - stored : stored;
        return static_cast<int>(std::int64_t{y} * height / layout.height);
    };
    // Rows are read in the order they are stored; a band's rows are next to each other either
    // way.
    for (int stored = 0; stored < layout.height;) {
        const int band = bandOf(stored);
        int end = stored + 1;
        while (end < layout.height && bandOf(end) == band) {
            ++end;
        }
        SumColumns(rows + layout.stride * static_cast<std::size_t>(stored), layout.stride,
                   end - stored, bytes, sums.data());
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(band));
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            std::uint64_t blue = 0, green = 0, red = 0;
            const auto last = 3 * static_cast<std::size_t>(first[x + 1]);
            for (auto i = 3 * static_cast<std::size_t>(first[x]); i < last; i += 3) {
                blue += sums[i];
                green += sums[i + 1];
                red += sums[i + 2];
            }
            const std::uint64_t n = static_cast<std::uint64_t>(end - stored) *
                                    static_cast<std::uint64_t>(first[x + 1] - first[x]);
            const auto mean = [n](std::uint64_t sum) {
                return static_cast<int>((sum + n / 2) / n);
            };
            out[x] = qRgb(mean(red), mean(green), mean(blue));
        }
        stored = end;
    }
    return image;
}
