/*
 * Finds an object's rectangle and tests world points in the owner's local space.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Object.h"

namespace eng {

const UiRect* UiRect::Of(const Object& object) {
    for (const auto& c : object.Components()) {
        if (c->IsKind(EngineKind::kUiRect)) return static_cast<const UiRect*>(c.get());
    }
    return nullptr;
}

Vec2 UiRect::WorldToLocal(Vec2 world) const {
    const Vec3 p = Owner().InverseTransformPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

bool UiRect::ContainsWorld(Vec2 world) const {
    const Vec2 p = WorldToLocal(world);
    const Vec2 lo = LocalMin(), hi = LocalMax();
    // Edges count as inside, so rectangles that touch both claim a point on their shared border.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace eng
