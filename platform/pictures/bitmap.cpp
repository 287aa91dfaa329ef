// SPDX-License-Identifier: MIT
#include "platform/pictures/bitmap.h"

#include <algorithm>

namespace {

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

Bitmap ShrinkRows(const unsigned char* rows, std::size_t stride, Size picture, bool bottomUp,
                  Size size) {
    if (size.Empty() || picture.Empty()) {
        return {};
    }
    const int width = std::min(size.width, picture.width);
    const int height = std::min(size.height, picture.height);
    Bitmap bitmap{width, height,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                             static_cast<std::size_t>(height))};
    // The picture's columns that fall into each column of the bitmap: [first[x], first[x + 1]).
    std::vector<int> first(static_cast<std::size_t>(width) + 1, picture.width);
    for (int x = picture.width - 1; x >= 0; --x) {
        first[static_cast<std::size_t>(std::int64_t{x} * width / picture.width)] = x;
    }
    // The picture's rows that fall into one bitmap row, a band, are added up column by column
    // before the row is written. One pixel of the bitmap, the sum over its columns, needs 64
    // bits.
    const auto bytes = static_cast<std::size_t>(picture.width) * 3;
    std::vector<std::uint32_t> sums(bytes);
    const auto bandOf = [&](int stored) {
        const int y = bottomUp ? picture.height - 1 - stored : stored;
        return static_cast<int>(std::int64_t{y} * height / picture.height);
    };
    // Rows are read in the order they are stored; a band's rows are next to each other either
    // way.
    for (int stored = 0; stored < picture.height;) {
        const int band = bandOf(stored);
        int end = stored + 1;
        while (end < picture.height && bandOf(end) == band) {
            ++end;
        }
        SumColumns(rows + stride * static_cast<std::size_t>(stored), stride, end - stored, bytes,
                   sums.data());
        std::uint32_t* out =
            bitmap.pixels.data() + static_cast<std::size_t>(band) * static_cast<std::size_t>(width);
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
                return static_cast<std::uint32_t>((sum + n / 2) / n);
            };
            out[x] = 0xFF000000u | mean(red) << 16 | mean(green) << 8 | mean(blue);
        }
        stored = end;
    }
    return bitmap;
}
