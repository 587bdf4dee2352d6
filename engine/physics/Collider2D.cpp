#include "engine/physics/Collider2D.h"

#include <algorithm>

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

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> shapePaths) {
    paths_ = std::move(shapePaths);
    any_ = false;
    for (const auto& path : paths_) {
        for (const Vec2& v : path) {
            min_ = any_ ? Vec2{std::min(min_.x, v.x), std::min(min_.y, v.y)} : v;
            max_ = any_ ? Vec2{std::max(max_.x, v.x), std::max(max_.y, v.y)} : v;
            any_ = true;
        }
    }
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = ToLocal(Owner(), world, offset);
    // Outside the box around the points, no path can wind around p.
    if (!any_ || !(p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y)) {
        return false;
    }
    int winding = 0;
    for (const auto& path : paths_) {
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
