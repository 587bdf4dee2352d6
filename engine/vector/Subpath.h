#pragma once
// Flattened vector geometry: what the picture parser produces and the rasteriser consumes.
// Points are in document units with y pointing down, as in the picture file.

#include <vector>

#include "engine/math/Vec.h"

namespace eng {

// Which points a filled shape covers: non-zero winding (the default) or even-odd.
enum class FillRule { NonZero, EvenOdd };

// One run of connected points. A fill always treats it as closed; a stroke joins the last
// point back to the first only when `closed` is set.
struct Subpath {
    std::vector<Vec2> points;
    bool closed = false;
};

// Axis-aligned bounds of a set of subpaths; empty (min > max) when there are no points.
struct Bounds2 {
    Vec2 min{1, 1};
    Vec2 max{0, 0};
    bool Empty() const { return min.x > max.x || min.y > max.y; }
    Vec2 Size() const { return Empty() ? Vec2{} : max - min; }
};

inline Bounds2 BoundsOf(const std::vector<Subpath>& paths) {
    Bounds2 b;
    bool first = true;
    for (const Subpath& s : paths) {
        for (Vec2 p : s.points) {
            if (first) {
                b.min = b.max = p;
                first = false;
                continue;
            }
            b.min = {p.x < b.min.x ? p.x : b.min.x, p.y < b.min.y ? p.y : b.min.y};
            b.max = {p.x > b.max.x ? p.x : b.max.x, p.y > b.max.y ? p.y : b.max.y};
        }
    }
    return b;
}

}  // namespace eng
