// SPDX-License-Identifier: MIT
// JPEG decoding with libjpeg: the tick and the cross decode, colours in place; truncated or corrupt
// streams are clear errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>

#include "platform/EFormError.h"
#include "platform/pictures/jpeg_decoder.h"

namespace {

std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string& Tick() {
    static const std::string tick = ReadFile(ELEGXOI_RESOURCES "/tick.jpg");
    return tick;
}

int Red(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 16 & 0xFF);
}
int Green(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 8 & 0xFF);
}
int Blue(std::uint32_t pixel) {
    return static_cast<int>(pixel & 0xFF);
}

TEST(DecodeJpeg, DecodesTheTick) {
    ASSERT_GT(Tick().size(), 1000u);
    ASSERT_EQ(JpegSize(Tick()), (Size{240, 240}));
    const Bitmap image = DecodeJpeg(Tick(), {240, 240});
    EXPECT_EQ(image.GetSize(), (Size{240, 240}));
    // The tick is drawn on a light background: its corner is not black, as a failed decode is.
    const std::uint32_t corner = image.Pixel(0, 0);
    EXPECT_GT(Red(corner) + Green(corner) + Blue(corner), 3 * 128);
}

TEST(DecodeJpeg, KeepsTheColourChannelsInOrder) {
    const std::string stream = ReadFile(ELEGXOI_RESOURCES "/cross.jpg");
    ASSERT_EQ(JpegSize(stream), (Size{265, 192}));
    const Bitmap cross = DecodeJpeg(stream, {265, 192});
    // Left of the white X lies the red disc: swapped red and blue channels would show it blue.
    const std::uint32_t disc = cross.Pixel(60, 96);
    EXPECT_GT(Red(disc), 180) << std::hex << disc;
    EXPECT_LT(Green(disc), 90) << std::hex << disc;
    EXPECT_LT(Blue(disc), 90) << std::hex << disc;
    // The middle of the X is white.
    EXPECT_GT(Green(cross.Pixel(132, 96)), 230);
}

TEST(DecodeJpeg, ShrinksByAveragingEachBox) {
    // The cross at the size its box shows it: the disc's red survives the shrinking, in place.
    const Bitmap shown = DecodeJpeg(ReadFile(ELEGXOI_RESOURCES "/cross.jpg"), {70, 50});
    ASSERT_EQ(shown.GetSize(), (Size{70, 50}));
    const std::uint32_t disc = shown.Pixel(16, 25);
    EXPECT_GT(Red(disc), 180) << std::hex << disc;
    EXPECT_LT(Blue(disc), 90) << std::hex << disc;
}

TEST(DecodeJpeg, FailsWithLibjpegsMessage) {
    std::string flipped = Tick();
    flipped[flipped.size() / 2] = static_cast<char>(0xFF);
    flipped[flipped.size() / 2 + 1] = static_cast<char>(0xD9);  // an early end-of-image marker
    const struct {
        std::string data;
        std::string message;
    } cases[] = {
        // truncated: libjpeg would pad the rest with grey and only warn
        {Tick().substr(0, Tick().size() / 2), "Premature end of JPEG file"},
        {Tick().substr(0, Tick().size() - 2), "Premature end of JPEG file"},
        // cut inside the header
        {Tick().substr(0, 100), "Premature end of JPEG file"},
        // no JPEG at all
        {"", "Empty input file"},
        {"BM\x36\x00", "Not a JPEG file: starts with 0x42 0x4d"},
        // an end-of-image marker inside the entropy-coded data
        {flipped, "Corrupt JPEG data: premature end of data segment"},
    };
    for (const auto& [data, message] : cases) {
        try {
            (void)DecodeJpeg(data, {240, 240});
            ADD_FAILURE() << "decoded " << data.size() << " bytes, expected: " << message;
        } catch (const EFormError& error) {
            EXPECT_EQ(std::string(error.what()), message) << data.size() << " bytes";
        }
    }
}

}  // namespace
