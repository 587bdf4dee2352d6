/*
 * Estimates what drawing a set of shapes would cost, from the points and pixel boxes alone. Check
 * tries the cheap shape count first, then sums points and BoxPixels over the shapes, and reports
 * the first limit passed: shapes, then points, then pixels. An empty string means the budget
 * holds.
 */
#include "engine/vector/RasterBudget.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Pixels of the picture that the shape's box covers once mapped to it (clipped to the picture).
std::uint64_t BoxPixels(const SvgShape& shape, const Affine2& toPixels, int width, int height) {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Subpath& s : shape.subpaths) {
        for (Vec2 p : s.points) {
            const Vec2 q = toPixels.Apply(p);
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
            // The first finite point seeds the box, so the zeros above never widen it.
            if (!any) {
                x0 = x1 = q.x, y0 = y1 = q.y;
                any = true;
            }
            x0 = std::min<double>(x0, q.x), x1 = std::max<double>(x1, q.x);
            y0 = std::min<double>(y0, q.y), y1 = std::max<double>(y1, q.y);
        }
    }
    if (!any) return 0;
    // Edges round outwards before clamping: x from 1.2 to 3.1 counts columns 1 to 4, three pixels
    // wide. A box wholly off the picture clamps to zero width or height.
    const double left = std::clamp(std::floor(x0), 0.0, double(width));
    const double right = std::clamp(std::ceil(x1), 0.0, double(width));
    const double top = std::clamp(std::floor(y0), 0.0, double(height));
    const double bottom = std::clamp(std::ceil(y1), 0.0, double(height));
    return static_cast<std::uint64_t>((right - left) * (bottom - top));
}

}  // namespace

std::string RasterBudget::Check(std::span<const SvgShape* const> shapes, const Affine2& toPixels,
                                int width, int height) const {
    // Exactly maxShapes passes; only more is refused.
    if (shapes.size() > maxShapes) {
        return std::to_string(shapes.size()) + " shapes are more than the limit of " +
               std::to_string(maxShapes);
    }
    std::uint64_t points = 0, pixels = 0;
    for (const SvgShape* shape : shapes) {
        for (const Subpath& s : shape->subpaths) points += s.points.size();
        pixels += BoxPixels(*shape, toPixels, width, height);
    }
    if (points > maxPoints) {
        return std::to_string(points) + " points are more than the limit of " +
               std::to_string(maxPoints);
    }
    if (pixels > maxPixels) {
        return "the shapes cover " + std::to_string(pixels) + " pixels, more than the limit of " +
               std::to_string(maxPixels);
    }
    return {};
}

}  // namespace eng
