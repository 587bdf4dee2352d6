#pragma once
// The picture activities' zoomable board: the given root objects (the picture's board and
// whatever must line up with it) zoom and pan as one inside a square view, up to 4x; the
// paper or frame around it, the palette and the buttons stay where they are.

#include <vector>

#include "engine/math/Vec.h"

namespace eng {
class Object;
class World;
class ZoomView;
}  // namespace eng

namespace Content {

eng::ZoomView& BuildZoomBoard(eng::World& world, const std::vector<eng::Object*>& moves,
                              eng::Vec2 centre, float size);

// Colour by number on a zoomed board: numbers that stop growing past 2x, and the arrow at the
// view's edge toward the nearest part of the picked number when none is in sight.
void BuildNumberZoomHelp(eng::World& world);

}  // namespace Content
