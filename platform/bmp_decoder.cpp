#include "platform/bmp_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/EFormError.h"

namespace {

// Rows of bytes that a 16-bit sum holds: 257 × 255 = 65535.
constexpr int kRowsIn16Bits = 257;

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

// Adds the bytes of a stored row to the band's 16-bit sums, 16 at a time where SSE2 is at hand.
void AddRow(const unsigned char* row, std::uint16_t* sums, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        auto* const low = reinterpret_cast<__m128i*>(sums + i);
        auto* const high = reinterpret_cast<__m128i*>(sums + i + 8);
        _mm_storeu_si128(low, _mm_add_epi16(_mm_loadu_si128(low), _mm_unpacklo_epi8(bytes, zero)));
        _mm_storeu_si128(high,
                         _mm_add_epi16(_mm_loadu_si128(high), _mm_unpackhi_epi8(bytes, zero)));
    }
#endif
    for (; i < count; ++i) {
        sums[i] = static_cast<std::uint16_t>(sums[i] + row[i]);
    }
}

}  // namespace

QSize BmpSize(std::string_view file) {
    const Layout layout = ReadLayout(file);
    return {layout.width, layout.height};
}

QImage DecodeBmp(std::string_view file, QSize size, const BmpProgress& progress) {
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
    // The picture's rows that fall into one image row, a band, are added up byte by byte before
    // the row is written: into 16-bit sums, which hold 257 rows of 255 and then move into 32-bit
    // ones, which hold a whole band (at most 32767 rows). One pixel of the image, the sum over
    // its columns, needs 64 bits.
    const auto bytes = static_cast<std::size_t>(layout.width) * 3;
    std::vector<std::uint16_t> rowSums(bytes);
    std::vector<std::uint32_t> bandSums(bytes);
    const auto* rows = reinterpret_cast<const unsigned char*>(file.data()) + layout.pixels;
    int band = -1;
    int rowsInBand = 0;
    int rowsInRowSums = 0;
    const auto moveRowSums = [&] {
        for (std::size_t i = 0; i < bytes; ++i) {
            bandSums[i] += rowSums[i];
        }
        std::fill(rowSums.begin(), rowSums.end(), std::uint16_t{0});
        rowsInRowSums = 0;
    };
    const auto writeBand = [&] {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(band));
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            std::uint64_t blue = 0, green = 0, red = 0;
            const auto end = 3 * static_cast<std::size_t>(first[x + 1]);
            for (auto i = 3 * static_cast<std::size_t>(first[x]); i < end; i += 3) {
                blue += std::uint64_t{bandSums[i]} + rowSums[i];
                green += std::uint64_t{bandSums[i + 1]} + rowSums[i + 1];
                red += std::uint64_t{bandSums[i + 2]} + rowSums[i + 2];
            }
            const std::uint64_t n = static_cast<std::uint64_t>(rowsInBand) *
                                    static_cast<std::uint64_t>(first[x + 1] - first[x]);
            const auto mean = [n](std::uint64_t sum) {
                return static_cast<int>((sum + n / 2) / n);
            };
            out[x] = qRgb(mean(red), mean(green), mean(blue));
        }
        std::fill(rowSums.begin(), rowSums.end(), std::uint16_t{0});
        std::fill(bandSums.begin(), bandSums.end(), std::uint32_t{0});
        rowsInBand = 0;
        rowsInRowSums = 0;
    };
    const auto done = [&](int storedRows) {
        if (progress) {
            progress(layout.pixels + layout.stride * static_cast<std::size_t>(storedRows));
        }
    };
    // Rows are read in the order they are stored; a band's rows are next to each other either
    // way.
    for (int stored = 0; stored < layout.height; ++stored) {
        const int y = layout.bottomUp ? layout.height - 1 - stored : stored;
        const auto rowBand = static_cast<int>(std::int64_t{y} * height / layout.height);
        if (rowBand != band && rowsInBand > 0) {
            writeBand();
            done(stored);
        }
        band = rowBand;
        if (rowsInRowSums == kRowsIn16Bits) {
            moveRowSums();
        }
        AddRow(rows + layout.stride * static_cast<std::size_t>(stored), rowSums.data(), bytes);
        ++rowsInRowSums;
        ++rowsInBand;
    }
    writeBand();
    done(layout.height);
    return image;
}
