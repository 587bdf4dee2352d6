#include "engine/physics/Collider2D.h"

#include "engine/core/Object.h"

namespace eng {

namespace {

Vec2 ToLocal(const Object& owner, Vec2 world, Vec2 offset) {
    Vec2 p = owner.WorldMatrix().Inverse().Apply(world);
    return p - offset;
}

}  // namespace

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = ToLocal(Owner(), world, offset);
    return p.x >= -size.x * 0.5f && p.x <= size.x * 0.5f && p.y >= -size.y * 0.5f &&
           p.y <= size.y * 0.5f;
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = ToLocal(Owner(), world, offset);
    int winding = 0;
    for (const auto& path : paths) {
        size_t n = path.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = path[i], b = path[(i + 1) % n];
            float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0) ++winding;
            } else if (b.y <= p.y && cross < 0) {
                --winding;
            }
        }
    }
    return winding != 0;
}

}  // namespace eng
