#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/BitCast.h"

#include "engine/core/Object.h"

namespace eng {

namespace {

bool SameBits(Vec2 a, Vec2 b) {
    return BitCast<std::uint32_t>(a.x) == BitCast<std::uint32_t>(b.x) &&
           BitCast<std::uint32_t>(a.y) == BitCast<std::uint32_t>(b.y);
}

Vec2 ToLocal(const Object& owner, Vec2 world, Vec2 offset) {
    Vec2 p = owner.WorldMatrix().Inverse().Apply(world);
    return p - offset;
}

}  // namespace

void Collider2D::SetOffset(Vec2 offset) { SetShapePart(offset_, offset); }

void Collider2D::SetShapePart(Vec2& part, Vec2 value) {
    if (SameBits(part, value)) return;
    part = value;
    NoteHitTestChange();
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = ToLocal(Owner(), world, Offset());
    return p.x >= -size_.x * 0.5f && p.x <= size_.x * 0.5f && p.y >= -size_.y * 0.5f &&
           p.y <= size_.y * 0.5f;
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> shapePaths) {
    paths_ = std::move(shapePaths);
    remembered_ = false;
    any_ = false;
    NoteHitTestChange();
    for (const auto& path : paths_) {
        for (const Vec2& v : path) {
            min_ = any_ ? Vec2{std::min(min_.x, v.x), std::min(min_.y, v.y)} : v;
            max_ = any_ ? Vec2{std::max(max_.x, v.x), std::max(max_.y, v.y)} : v;
            any_ = true;
        }
    }
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = ToLocal(Owner(), world, Offset());
    // Outside the box around the points, no path can wind around p.
    if (!any_ || !(p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y)) {
        return false;
    }
    // The same point in the shape's own space as last time (the pointer and the shape both
    // where they were, or asked twice in a frame): the same answer, without the winding.
    if (remembered_ && SameBits(p, rememberedAt_)) return rememberedInside_;
    remembered_ = true;
    rememberedAt_ = p;
    rememberedInside_ = Winds(p);
    return rememberedInside_;
}

bool PolygonCollider2D::Winds(Vec2 p) const {
    auto edge = [&p](Vec2 a, Vec2 b) {
        const float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y) return b.y > p.y && cross > 0 ? 1 : 0;
        return b.y <= p.y && cross < 0 ? -1 : 0;
    };
    int winding = 0;
    for (const auto& path : paths_) {
        if (path.empty()) continue;
        for (size_t i = 0; i + 1 < path.size(); ++i) winding += edge(path[i], path[i + 1]);
        winding += edge(path.back(), path.front());
    }
    return winding != 0;
}

}  // namespace eng
