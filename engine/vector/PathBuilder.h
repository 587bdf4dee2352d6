#pragma once
// Turns drawing commands (move, line, curves, arcs, close) into flattened subpaths.
// Commands come in a shape's local units; every point goes through the shape's transform
// before curves are flattened, so the flattening tolerance holds in document units.

#include <cstddef>
#include <vector>

#include "engine/math/Affine2.h"
#include "engine/vector/Subpath.h"

namespace eng {

// How many points a whole document may produce; shared by all the builders of one parse so
// that a file asking for absurd amounts of geometry is refused instead of eating memory.
struct PointBudget {
    std::size_t limit = 0;
    std::size_t used = 0;
    bool exceeded = false;
};

class PathBuilder {
public:
    PathBuilder(const Affine2& transform, float tolerance, PointBudget& budget);

    void MoveTo(Vec2 p);
    void LineTo(Vec2 p);
    void QuadTo(Vec2 c, Vec2 p);
    void CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
    // An elliptical arc as written in path data: radii, x-axis rotation in degrees, flags.
    void ArcTo(Vec2 radii, float rotationDegrees, bool largeArc, bool sweep, Vec2 p);
    void Close();

    // The current point and the start of the current subpath, in local units.
    Vec2 Current() const { return current_; }
    Vec2 SubpathStart() const { return start_; }

    // The subpaths built so far; a lone move with nothing drawn from it is dropped.
    std::vector<Subpath> Finish();

private:
    void AddPoint(Vec2 localPoint);
    void AddDevicePoint(Vec2 p);
    void EndSubpath();

    Affine2 transform_;
    float tolerance_;
    PointBudget& budget_;
    std::vector<Subpath> done_;
    Subpath open_;
    bool drawing_ = false;  // something was drawn since the last move
    Vec2 current_{};
    Vec2 start_{};
};

}  // namespace eng
