// SPDX-License-Identifier: MIT
// JPEG decoding with libjpeg: the tick and the cross decode, colours in place; truncated or corrupt
// streams are clear errors.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/EFormError.h"
#include "platform/jpeg_decoder.h"

namespace {

std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string& Tick() {
    static const std::string tick = ReadFile(ELEGXOI_RESOURCES "/tick.jpg");
    return tick;
}

TEST(DecodeJpeg, DecodesTheTick) {
    ASSERT_GT(Tick().size(), 1000u);
    const QImage image = DecodeJpeg(Tick());
    EXPECT_EQ(image.size(), QSize(240, 240));
    // The tick is drawn on a light background: its corner is not black, as a failed decode is.
    EXPECT_GT(qGray(image.pixel(0, 0)), 128);
}

TEST(DecodeJpeg, KeepsTheColourChannelsInOrder) {
    const QImage cross = DecodeJpeg(ReadFile(ELEGXOI_RESOURCES "/cross.jpg"));
    ASSERT_EQ(cross.size(), QSize(265, 192));
    // Left of the white X lies the red disc: swapped red and blue channels would show it blue.
    const QColor disc = cross.pixelColor(60, 96);
    EXPECT_GT(disc.red(), 180) << disc.name().toStdString();
    EXPECT_LT(disc.green(), 90) << disc.name().toStdString();
    EXPECT_LT(disc.blue(), 90) << disc.name().toStdString();
    // The middle of the X is white.
    EXPECT_GT(qGray(cross.pixel(132, 96)), 230);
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
            (void)DecodeJpeg(data);
            ADD_FAILURE() << "decoded " << data.size() << " bytes, expected: " << message;
        } catch (const EFormError& error) {
            EXPECT_EQ(std::string(error.what()), message) << data.size() << " bytes";
        }
    }
}

}  // namespace
