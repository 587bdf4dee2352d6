#pragma once
// 2D colliders. A collider that is switched off (disabled) or on an inactive object takes
// no part in queries or pointer events. Shapes are in the owner's local space, and change
// only through the setters, which tell the world (World::HitTestVersion) so that a pointer
// resting over a collider that changed is tested again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class Collider2D : public Component {
public:
    Collider2D() : Component(EngineKind::kCollider) {}
    // Does the world point fall inside the shape?
    virtual bool OverlapPoint(Vec2 world) const = 0;
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

protected:
    // Sets a part of the shape; a value the same to the bit changes nothing.
    void SetShapePart(Vec2& part, Vec2 value);

private:
    Vec2 offset_{};
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize) : size_(boxSize) {}
    bool OverlapPoint(Vec2 world) const override;
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { SetShapePart(size_, size); }

private:
    Vec2 size_{1, 1};
};

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<std::vector<Vec2>> shapePaths) {
        SetPaths(std::move(shapePaths));
    }
    bool OverlapPoint(Vec2 world) const override;  // non-zero winding over all paths

    const std::vector<std::vector<Vec2>>& Paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vec2>> shapePaths);

private:
    // Does the shape wind around the local point p (non-zero winding)?
    bool Winds(Vec2 p) const;

    std::vector<std::vector<Vec2>> paths_;
    // The box around every point, so that a point outside it needs no winding test.
    Vec2 min_{}, max_{};
    bool any_ = false;
    // The last point tested in the shape's own space and its answer: the paths change only
    // through SetPaths, so the same point gets the same answer.
    mutable bool remembered_ = false;
    mutable bool rememberedInside_ = false;
    mutable Vec2 rememberedAt_{};
};

// A set of collision layers, one bit per layer.
struct LayerMask {
    unsigned bits = ~0u;
    static LayerMask Of(int layer) { return {1u << layer}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

}  // namespace eng
