// SPDX-License-Identifier: MIT
// Where the main window's description places its controls that keep their designed size, in
// pixels at 96 pixels per inch within the client area, and whether each shows as the window
// opens: the one table that the window's tests on Linux and on Windows hold it to.
#pragma once

struct WindowPlace {
    const char* name;
    int left;
    int top;
    int width;
    int height;
    bool visible;
};

inline constexpr WindowPlace kWindowPlaces[] = {
    {"Image1", 400, 96, 70, 65, false},  {"Image2", 400, 96, 70, 65, false},
    {"Image4", 208, 224, 57, 33, true},  {"Label1", 400, 165, 70, 20, false},
    {"Edit", 100, 96, 265, 24, true},    {"afmBut", 100, 150, 70, 50, true},
    {"amkaBut", 200, 150, 70, 50, true}, {"ibanBut", 300, 150, 70, 50, true},
};
