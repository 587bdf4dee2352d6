#pragma once
// Clips what is drawn on its object and below it to a rectangle of the object's local space
// (on screen, the box around that rectangle). Nested clips intersect.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class ClipRect : public Component {
public:
    ClipRect() : Component(EngineKind::kClipRect) {}
    Vec2 min{-0.5f, -0.5f}, max{0.5f, 0.5f};
};

}  // namespace eng
