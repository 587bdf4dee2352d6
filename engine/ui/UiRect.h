#pragma once
// The rectangle of a UI element: width x height in reference pixels around the owner's
// position, which sits at `pivot` (0..1 across the rectangle). Children are placed by their
// local position in reference pixels.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class UiRect : public Component {
public:
    UiRect() : Component(EngineKind::kUiRect) {}
    UiRect(float w, float h, Vec2 p = {0.5f, 0.5f})
        : Component(EngineKind::kUiRect), width(w), height(h), pivot(p) {}

    // The object's rectangle, or null: found by the kind flag, for what runs every frame.
    static const UiRect* Of(const Object& object);

    float width = 100, height = 100;
    Vec2 pivot{0.5f, 0.5f};

    Vec2 Size() const { return {width, height}; }
    void SetSize(Vec2 size) {
        width = size.x;
        height = size.y;
    }
    Vec2 LocalMin() const { return {-pivot.x * width, -pivot.y * height}; }
    Vec2 LocalMax() const { return {(1 - pivot.x) * width, (1 - pivot.y) * height}; }
    Vec2 LocalCentre() const { return {(0.5f - pivot.x) * width, (0.5f - pivot.y) * height}; }

    Vec2 WorldToLocal(Vec2 world) const;
    bool ContainsWorld(Vec2 world) const;
};

}  // namespace eng
