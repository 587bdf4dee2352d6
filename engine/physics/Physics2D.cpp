#include "engine/physics/Physics2D.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/ClipRect.h"

namespace eng {

namespace {

// The object's first clip rectangle (found by its kind: no dynamic_cast), or none.
const ClipRect* ClipOf(const Object& object) {
    for (const auto& c : object.Components()) {
        if (c->IsKind(EngineKind::kClipRect)) return static_cast<const ClipRect*>(c.get());
    }
    return nullptr;
}

// What a clip rectangle hides is not there to touch either.
bool ClippedAway(const Object& object, Vec2 worldPoint) {
    for (const Object* o = &object; o; o = o->Parent()) {
        const ClipRect* clip = ClipOf(*o);
        if (!clip || !clip->Enabled()) continue;
        const Vec2 p = o->WorldMatrix().Inverse().Apply(worldPoint);
        const Vec2 min = clip->Min(), max = clip->Max();
        if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) {
            return true;
        }
    }
    return false;
}

// Depth first through the active objects that hold a collider or a clip rectangle on
// themselves or below; the rest cannot be hit, and their order among the others is kept.
template <class F>
void WalkTouchable(Object& o, F& visit) {
    if (!o.ActiveSelf() || o.HitParts() == 0 || o.IsBeingDestroyed()) return;
    visit(o);
    for (Object* child : o.Children()) WalkTouchable(*child, visit);
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(const World& world, Vec2 worldPoint, LayerMask mask) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    auto visit = [&](Object& o) {
        if (!mask.Contains(o.Layer())) return;
        for (const auto& c : o.Components()) {
            if (!c->IsKind(EngineKind::kCollider) || !c->Enabled()) continue;
            auto* collider = static_cast<Collider2D*>(c.get());
            if (!collider->OverlapPoint(worldPoint)) continue;
            if (ClippedAway(o, worldPoint)) continue;
            // Later in the walk is drawn on top, so it wins a tie.
            const float z = o.WorldDepth();
            if (!best || z <= bestZ) {
                best = collider;
                bestZ = z;
            }
        }
    };
    for (Object* root : world.Roots()) WalkTouchable(*root, visit);
    return best;
}

}  // namespace eng
