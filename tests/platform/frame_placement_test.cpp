// SPDX-License-Identifier: MIT
// Where the window's frame goes on screens of every size: the designed place where the frame
// fits there, else the least move that brings it wholly on screen.
#include <gtest/gtest.h>

#include "platform/frame_placement.h"

namespace {

// The main window's frame, 496 x 309, at its designed place 511, 191.
constexpr Rect kWindow{{511, 191}, {496, 309}};

TEST(FramePlacement, KeepsTheFrameWhollyOnTheAvailableArea) {
    const struct {
        const char* screen;
        Rect frame;
        Rect available;
        Point expected;
    } cases[] = {
        // screens on which the designed place fits: it is kept exactly
        {"1280x1024 at 100 %", kWindow, {{0, 0}, {1280, 1024}}, {511, 191}},
        {"1280x1024, panel at the bottom", kWindow, {{0, 0}, {1280, 984}}, {511, 191}},
        {"1920x1080 at 100 %", kWindow, {{0, 0}, {1920, 1080}}, {511, 191}},
        {"right edge on the last column", kWindow, {{0, 0}, {1007, 500}}, {511, 191}},
        // too narrow: moved left just enough, the height kept
        {"1280x1024 at 200 % (640x512)", kWindow, {{0, 0}, {640, 512}}, {144, 191}},
        {"1920x1080 at 200 % (960x540)", kWindow, {{0, 0}, {960, 540}}, {464, 191}},
        {"one column short", kWindow, {{0, 0}, {1006, 500}}, {510, 191}},
        {"800x600", kWindow, {{0, 0}, {800, 600}}, {304, 191}},
        // too low as well: moved up just enough
        {"640x480", kWindow, {{0, 0}, {640, 480}}, {144, 171}},
        {"one row short", kWindow, {{0, 0}, {1280, 499}}, {511, 190}},
        // panels that cover the designed place push the frame off them
        {"panel on the left", kWindow, {{600, 0}, {680, 1024}}, {600, 191}},
        {"panel at the top", kWindow, {{0, 200}, {1280, 824}}, {511, 200}},
        {"960x540, top panel", kWindow, {{0, 27}, {960, 513}}, {464, 191}},
        // a frame larger than the area: its top-left corner at the area's
        {"smaller both ways", kWindow, {{0, 0}, {400, 300}}, {0, 0}},
        {"narrower only", kWindow, {{0, 0}, {400, 1024}}, {0, 191}},
        {"lower only", kWindow, {{0, 0}, {1280, 200}}, {511, 0}},
        {"larger, panel on the left", kWindow, {{48, 24}, {400, 300}}, {48, 24}},
        {"exactly the area", kWindow, {{0, 0}, {496, 309}}, {0, 0}},
        // screens beside the primary one
        {"screen to the right", kWindow, {{1280, 0}, {1280, 1024}}, {1280, 191}},
        {"screen to the left", kWindow, {{-1280, 0}, {1280, 1024}}, {-496, 191}},
        {"screen above", kWindow, {{0, -1024}, {1280, 1024}}, {511, -309}},
        // no area to fit into: left where it is
        {"empty area", kWindow, {{0, 0}, {0, 0}}, {511, 191}},
    };
    for (const auto& [screen, frame, available, expected] : cases) {
        const Point placed = FramePlacement(frame, available);
        EXPECT_EQ(placed, expected) << screen << ": " << placed.x << ", " << placed.y;
    }
}

}  // namespace
