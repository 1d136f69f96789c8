/*
 * Plain RGBA pictures. The constructor sizes and fills the buffer, and At reads with a bounds
 * check. FillRect, CopyRect and DrawScaled clip every write to the target, because PixelAt itself
 * checks nothing, and every pixel they write gets alpha 255.
 */
#include "app/core/pixels.h"

namespace app {

Pixels::Pixels(int w, int h, Rgb fill) : width(w), height(h) {
    // Any non-positive side makes both sides 0 and leaves rgba empty, so Empty stays true and the
    // size product is never negative.
    if (Empty()) {
        width = height = 0;
        return;
    }
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    FillRect(*this, 0, 0, width, height, fill);
}

Rgb Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    // Rows are stored one after another: pixel (x, y) starts at byte (y * width + x) * 4, so at
    // width 10 pixel (3, 2) starts at byte 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

namespace {

// No bounds check: callers pass coordinates already clipped to target.
std::uint8_t* PixelAt(Pixels& target, int x, int y) {
    return &target.rgba[(static_cast<std::size_t>(y) * target.width + x) * 4];
}

}  // namespace

void FillRect(Pixels& target, int left, int top, int width, int height, Rgb colour) {
    // The loop bounds clip the rectangle to the target; a rectangle wholly outside runs no
    // iteration.
    for (int y = std::max(top, 0); y < std::min(top + height, target.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, target.width); ++x) {
            std::uint8_t* p = PixelAt(target, x, y);
            p[0] = colour.red;
            p[1] = colour.green;
            p[2] = colour.blue;
            p[3] = 255;
        }
    }
}

Pixels CopyRect(const Pixels& source, int left, int top, int width, int height) {
    Pixels copy(width, height);
    for (int y = 0; y < copy.height; ++y) {
        for (int x = 0; x < copy.width; ++x) {
            Rgb c = source.At(left + x, top + y);
            // Written through FillRect, so the copy is opaque even where the source was
            // transparent.
            FillRect(copy, x, y, 1, 1, c);
        }
    }
    return copy;
}

bool DrawScaled(Pixels& target, const Pixels& picture, int left, int top, int width, int height) {
    if (picture.Empty() || width <= 0 || height <= 0) {
        return false;
    }
    for (int y = std::max(top, 0); y < std::min(top + height, target.height); ++y) {
        // Nearest-neighbour row pick, with the product in long long so large sizes do not overflow
        // int. Drawing a 10-row picture 20 rows high, target row top+5 reads source row 5 * 10 /
        // 20 = 2; y - top stays below height, so sourceY stays below picture.height.
        int sourceY = static_cast<int>(static_cast<long long>(y - top) * picture.height / height);
        for (int x = std::max(left, 0); x < std::min(left + width, target.width); ++x) {
            int sourceX = static_cast<int>(static_cast<long long>(x - left) * picture.width / width);
            const std::uint8_t* s =
                &picture.rgba[(static_cast<std::size_t>(sourceY) * picture.width + sourceX) * 4];
            // Only alpha 0 is skipped; any other alpha is copied as fully opaque, without
            // blending.
            if (s[3] == 0) {
                continue;
            }
            std::uint8_t* p = PixelAt(target, x, y);
            p[0] = s[0];
            p[1] = s[1];
            p[2] = s[2];
            p[3] = 255;
        }
    }
    // True once the sizes are valid, even if clipping left nothing drawn.
    return true;
}

}  // namespace app
