#pragma once

#include "app/core/skinpalette.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace app {

// A picture as plain RGBA pixels, row by row. Alpha 0 marks a transparent pixel.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Pixels() = default;
    Pixels(int w, int h, Rgb fill = {});
    bool Empty() const { return width <= 0 || height <= 0; }
    // The colour at x, y (alpha dropped); black outside.
    Rgb At(int x, int y) const;
};

// Fills the part of the rectangle that lies inside target.
void FillRect(Pixels& target, int left, int top, int width, int height, Rgb colour);
// Copies the rectangle of source at left, top into a new picture (parts outside stay black).
Pixels CopyRect(const Pixels& source, int left, int top, int width, int height);
// Draws picture upright into the rectangle, scaled to its size; transparent pixels leave the
// target as it was. False when there is nothing to draw.
bool DrawScaled(Pixels& target, const Pixels& picture, int left, int top, int width, int height);

}  // namespace app
