// SPDX-License-Identifier: MIT
// Γεωμετρία (geometry): points, sizes and rectangles in pixels, as the platform's neutral code
// passes them between the backends and itself.
#pragma once

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(Size, Size) = default;
};

// A rectangle: its top-left corner and its size.
struct Rect {
    Point at;
    Size size;

    friend bool operator==(Rect, Rect) = default;
};
