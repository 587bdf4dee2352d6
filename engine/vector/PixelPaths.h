#pragma once
// Paths carried into picture pixels in double precision, with their bounds: the first step
// of both the fill and the stroke masks. Points that land on no finite pixel are dropped.

#include <cmath>
#include <vector>

#include "engine/math/Affine2.h"
#include "engine/vector/Subpath.h"

namespace eng {

struct DPoint {
    double x, y;
};

struct PixelPaths {
    std::vector<std::vector<DPoint>> points;  // one list per subpath kept
    std::vector<bool> closed;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    bool Empty() const { return !(minX <= maxX && minY <= maxY); }
};

// Subpaths with fewer than `minPoints` points are left out.
inline PixelPaths ToPixels(const std::vector<Subpath>& paths, const Affine2& toPixels,
                           size_t minPoints) {
    PixelPaths out;
    for (const Subpath& s : paths) {
        if (s.points.size() < minPoints) continue;
        std::vector<DPoint>& list = out.points.emplace_back();
        out.closed.push_back(s.closed);
        list.reserve(s.points.size());
        for (Vec2 p : s.points) {
            const double x = double(toPixels.a) * p.x + double(toPixels.c) * p.y + toPixels.tx;
            const double y = double(toPixels.b) * p.x + double(toPixels.d) * p.y + toPixels.ty;
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            list.push_back({x, y});
            out.minX = std::min(out.minX, x);
            out.maxX = std::max(out.maxX, x);
            out.minY = std::min(out.minY, y);
            out.maxY = std::max(out.maxY, y);
        }
    }
    return out;
}

}  // namespace eng
