#pragma once
// Clips what is drawn on its object and below it to a rectangle of the object's local space
// (on screen, the box around that rectangle). Nested clips intersect. What is clipped away
// cannot be touched either, so a new rectangle tells the world's hit tests
// (World::HitTestVersion).

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class ClipRect : public Component {
public:
    ClipRect() : Component(EngineKind::kClipRect) {}
    Vec2 Min() const { return min_; }
    Vec2 Max() const { return max_; }
    // A rectangle the same to the bit as the one it has changes nothing.
    void SetRect(Vec2 min, Vec2 max);

private:
    Vec2 min_{-0.5f, -0.5f}, max_{0.5f, 0.5f};
};

}  // namespace eng
