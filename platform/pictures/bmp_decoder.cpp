// SPDX-License-Identifier: MIT
#include "platform/pictures/bmp_decoder.h"

#include <cstdint>
#include <cstdlib>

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

}  // namespace

Size BmpSize(std::string_view file) {
    const Layout layout = ReadLayout(file);
    return {layout.width, layout.height};
}

Bitmap DecodeBmp(std::string_view file, Size size) {
    const Layout layout = ReadLayout(file);
    return ShrinkRows(reinterpret_cast<const unsigned char*>(file.data()) + layout.pixels,
                      layout.stride, {layout.width, layout.height}, layout.bottomUp, size);
}
