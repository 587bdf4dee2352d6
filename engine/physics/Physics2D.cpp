#include "engine/physics/Physics2D.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

Collider2D* Physics2D::OverlapPoint(const World& world, Vec2 worldPoint, LayerMask mask) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Object* root : world.Roots()) {
        if (root->IsBeingDestroyed()) continue;
        root->Walk(
            [&](Object& o) {
                if (o.IsBeingDestroyed() || !mask.Contains(o.Layer())) return;
                for (const auto& c : o.Components()) {
                    if (!c->IsKind(EngineKind::kCollider) || !c->Enabled()) continue;
                    auto* collider = static_cast<Collider2D*>(c.get());
                    if (!collider->OverlapPoint(worldPoint)) continue;
                    // Later in the walk is drawn on top, so it wins a tie.
                    const float z = o.WorldDepth();
                    if (!best || z <= bestZ) {
                        best = collider;
                        bestZ = z;
                    }
                }
            },
            false);
    }
    return best;
}

}  // namespace eng
