// SPDX-License-Identifier: MIT
// The BMP reader: header checks, row order, and the box filter that shrinks while decoding.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/EFormError.h"
#include "platform/pictures/bmp_decoder.h"

namespace {

void Put(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

// A 24-bit BMP whose pixel (x, y), y counted from the top, is colour(x, y) as 0xRRGGBB.
template <class Colour>
std::string MakeBmp(int width, int height, bool bottomUp, Colour colour) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::string bmp(54 + stride * static_cast<std::size_t>(height), '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
    Put(bmp, 10, 54, 4);
    Put(bmp, 14, 40, 4);
    Put(bmp, 18, static_cast<std::uint32_t>(width), 4);
    Put(bmp, 22, static_cast<std::uint32_t>(bottomUp ? height : -height), 4);
    Put(bmp, 26, 1, 2);
    Put(bmp, 28, 24, 2);
    for (int y = 0; y < height; ++y) {
        const std::size_t row =
            54 + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            Put(bmp, row + 3 * static_cast<std::size_t>(x), colour(x, y), 3);  // stored B, G, R
        }
    }
    return bmp;
}

std::string ExitSign() {
    std::ifstream file(ELEGXOI_RESOURCES "/exit.bmp", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(DecodeBmp, ReadsRowsInEitherOrder) {
    const auto colour = [](int x, int y) { return static_cast<std::uint32_t>(0x100000 * x + y); };
    for (const bool bottomUp : {true, false}) {
        const std::string bmp = MakeBmp(3, 2, bottomUp, colour);  // 9-byte rows padded to 12
        EXPECT_EQ(BmpSize(bmp), (Size{3, 2}));
        const Bitmap image = DecodeBmp(bmp, Size{3, 2});
        ASSERT_EQ(image.GetSize(), (Size{3, 2}));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(image.Pixel(x, y) & 0xFFFFFF, colour(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(DecodeBmp, ShrinksByAveragingEachBox) {
    // A 4 x 4 checkerboard of black and white shrinks to mid grey, not to one of the two.
    const std::string board =
        MakeBmp(4, 4, true, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; });
    const Bitmap grey = DecodeBmp(board, Size{2, 2});
    ASSERT_EQ(grey.GetSize(), (Size{2, 2}));
    EXPECT_EQ(grey.Pixel(1, 1) & 0xFFFFFF, 0x808080u);
    // Left half red, right half blue: each half keeps its colour at half the width.
    const std::string halves =
        MakeBmp(6, 3, true, [](int x, int) { return x < 3 ? 0xFF0000u : 0x0000FFu; });
    const Bitmap shrunk = DecodeBmp(halves, Size{2, 1});
    EXPECT_EQ(shrunk.Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shrunk.Pixel(1, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(DecodeBmp(halves, (Size{0, 0})).pixels.empty());
}

TEST(DecodeBmp, KeepsExactMeansOverTallBands) {
    // One band of 700 rows: more than a 16-bit sum of bytes holds, so the sums must widen on
    // the way. 19 pixels make 57 bytes a row, which leaves bytes over after whole 16-byte groups.
    const auto white = [](int, int) { return 0xFFFFFFu; };
    EXPECT_EQ(DecodeBmp(MakeBmp(19, 700, true, white), (Size{1, 1})).Pixel(0, 0) & 0xFFFFFF,
              0xFFFFFFu);
    const auto channel = [](int x, int y, int shift) {
        return static_cast<std::uint32_t>((x * 37 + y * 11 + shift) % 256);
    };
    const auto mixed = [&](int x, int y) {
        return channel(x, y, 0) << 16 | channel(x, y, 85) << 8 | channel(x, y, 170);
    };
    std::uint64_t sums[3] = {};
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 19; ++x) {
            for (int c = 0; c < 3; ++c) {
                sums[c] += channel(x, y, 85 * c);
            }
        }
    }
    const auto mean = [](std::uint64_t sum) {
        return static_cast<std::uint32_t>((sum + 19 * 700 / 2) / (19 * 700));
    };
    EXPECT_EQ(DecodeBmp(MakeBmp(19, 700, false, mixed), (Size{1, 1})).Pixel(0, 0) & 0xFFFFFF,
              mean(sums[0]) << 16 | mean(sums[1]) << 8 | mean(sums[2]));
}

TEST(DecodeBmp, DecodesTheExitSignAtItsShownSize) {
    const std::string exit = ExitSign();
    ASSERT_EQ(exit.size(), 2949174u);
    EXPECT_EQ(BmpSize(exit), (Size{1280, 768}));
    EXPECT_EQ(DecodeBmp(exit, (Size{55, 33})).GetSize(), (Size{55, 33}));
}

TEST(BmpSize, RejectsWhatIsNotAnUncompressed24BitBmp) {
    const std::string good = MakeBmp(2, 2, true, [](int, int) { return 0u; });
    auto with = [&good](std::size_t at, std::uint32_t value, int bytes) {
        std::string changed = good;
        Put(changed, at, value, bytes);
        return changed;
    };
    const struct {
        std::string data;
        std::string message;
    } cases[] = {
        {"", "not a BMP file"},
        {good.substr(0, 53), "not a BMP file"},
        {"\xFF\xD8" + good.substr(2), "not a BMP file"},
        {good.substr(0, good.size() - 1), "BMP file truncated"},
        {with(10, 0xFFFFFF00u, 4), "BMP file truncated"},
        {with(28, 32, 2), "not an uncompressed 24-bit BMP"},
        {with(30, 1, 4), "not an uncompressed 24-bit BMP"},
        {with(14, 12, 4), "not an uncompressed 24-bit BMP"},
        {with(18, 0, 4), "BMP size out of range"},
        {with(22, 0, 4), "BMP size out of range"},
        {with(18, 0x80000000u, 4), "BMP size out of range"},
    };
    for (const auto& [data, message] : cases) {
        try {
            (void)BmpSize(data);
            ADD_FAILURE() << "accepted, expected: " << message;
        } catch (const EFormError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

}  // namespace
