#pragma once
// How much of each pixel a shape covers, 0..1, for the rectangle of pixels the shape touches.
// Mask rows run top-down like the picture (row 0 is the texture's top row); `x`, `y` place the
// mask's top-left pixel in those picture-pixel coordinates.

#include <vector>

#include "engine/math/Affine2.h"
#include "engine/vector/Subpath.h"

namespace eng {

struct CoverageMask {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<float> values;  // width * height, row by row from the top
    bool Empty() const { return width <= 0 || height <= 0; }
    float At(int column, int row) const { return values[column + row * width]; }
};

// Exact area coverage of a fill, clipped to a canvasWidth x canvasHeight picture.
// `toPixels` maps document units to picture pixels (origin at the top-left corner, y down).
CoverageMask FillMask(int canvasWidth, int canvasHeight, const std::vector<Subpath>& paths,
                      FillRule rule, const Affine2& toPixels);

// Coverage of a stroke with round joins and caps: every point within half the width of the
// centre line. `width` is in document units and is scaled by `toPixels`.
CoverageMask StrokeMask(int canvasWidth, int canvasHeight, const std::vector<Subpath>& paths,
                        float width, const Affine2& toPixels);

}  // namespace eng
