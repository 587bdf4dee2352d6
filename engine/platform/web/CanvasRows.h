#pragma once
// The page canvas's copy of the framebuffer (web build). The canvas counts rows from the top
// and the framebuffer from the bottom, so each changed rectangle is copied, row by row, into a
// canvas-sized picture of top-down rows, at its own place there. The picture is kept from
// frame to frame (only the changed rows are copied) and the page puts the returned canvas
// rectangles alone into the canvas, straight from it: one putImageData of that picture per
// rectangle, its dirty part named, so no other copy and no new picture is made a frame.
//
//   CanvasRows rows;
//   for (RectInt r : rows.Copy(framebuffer, compositor.ChangedRects())) put(rows.Data(), r);

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Vec.h"

namespace eng {

class CanvasRows {
public:
    // Copies the `changed` rectangles (framebuffer pixels, y up) of `framebuffer`, cut to it,
    // and returns them as canvas rectangles (x from the left, y from the top row down), empty
    // ones left out. A framebuffer of another size than the last makes a new picture (black
    // until copied: a new size needs a whole copy anyway).
    const std::vector<RectInt>& Copy(const Texture& framebuffer, std::span<const RectInt> changed);

    // The picture: Width() * Height() RGBA pixels, top row first.
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Colour32> pixels_;
    std::vector<RectInt> rects_;
};

}  // namespace eng
