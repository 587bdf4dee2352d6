/*
 * Keeps a tree of objects whose matrices and active state are cached and worked out when asked
 * for. Changes set bits in stale_, and those that children inherit spread down the subtree;
 * working a value out clears its bit, parents first. hitParts_ counts the colliders and clip
 * rectangles in a subtree, so changes without any do not disturb the world's hit tests.
 * Re-parenting runs DetachFromParent and then AttachTo, which keep child lists, counts and stale
 * bits in step.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BitCast.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// To the bit: a position of -0 is a change from 0, and a NaN set again is none.
bool SameBits(Vec3 a, Vec3 b) {
    return SameBitsExactly(a.x, b.x) && SameBitsExactly(a.y, b.y) && SameBitsExactly(a.z, b.z);
}

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::WorkOutActiveInHierarchy() const {
    // The parent first, always: an object is fresh only when its parents are.
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeInHierarchy_ = active_ && parentActive;
    stale_ &= static_cast<std::uint8_t>(~kActiveStale);
    return activeInHierarchy_;
}

void Object::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    NoteHitTestChange();
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    NoteHitTestChange();
    MarkStale(kActiveStale);
    // Under an inactive parent the object is still inactive, so the world is not told.
    if (active && ActiveInHierarchy()) world_->OnActivated(*this);
}

void Object::MovedHere() {
    // Set directly, not through MarkStale, because the children's local matrices do not depend on
    // this one.
    stale_ |= kLocalStale;
    MarkStale(kWorldStale);
    NoteHitTestChange();
}

void Object::CountHitParts(int delta) {
    // Ancestors include this object's parts in their own counts, so the change goes all the way
    // up.
    for (Object* o = this; o; o = o->parent_) o->hitParts_ += delta;
}

void Object::NoteHitTestChange() const {
    if (hitParts_ > 0) world_->NoteHitTestChange();
}

void Object::MarkStale(std::uint8_t bits) {
    // Only bits not yet set travel down. A bit already set here is set in the whole subtree too,
    // so repeated moves between reads cost no second walk. This holds only while a bit is cleared
    // after the parents' bits.
    const auto fresh = static_cast<std::uint8_t>(bits & ~stale_);
    if (fresh == 0) return;
    stale_ |= fresh;
    for (Object* child : children_) child->MarkStale(fresh);
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::IsDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void Object::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (!destroying_) NoteHitTestChange();  // marking it destroyed told the world already
    // Must come before parent_ is cleared, while the old ancestors can still be reached.
    if (hitParts_ > 0) parent_->CountHitParts(-hitParts_);
    parent_ = nullptr;
    world_->rootsStale_ = true;
    MarkStale(kWorldStale | kActiveStale);
}

void Object::AttachTo(Object* parent) {
    parent_ = parent;
    world_->rootsStale_ = true;
    if (parent) parent->children_.push_back(this);
    if (parent && hitParts_ > 0) parent->CountHitParts(hitParts_);
    NoteHitTestChange();
    MarkStale(kWorldStale | kActiveStale);
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    // A parent inside this object's own subtree would close a loop, and the walks up the tree
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
    // Placement and active state are read before detaching, since both depend on the old parent.
    Affine2 world = WorldMatrix();
    float depth = WorldDepth();
    bool wasActive = ActiveInHierarchy();
    DetachFromParent();
    AttachTo(parent);
    if (keepWorldPlacement) {  // stale already, with the new parent
        Affine2 parentWorld = parent ? parent->WorldMatrix() : Affine2{};
        Affine2 local = parentWorld.Inverse() * world;
        float sx = std::sqrt(local.a * local.a + local.b * local.b);
        // The determinant carries the sign, so a mirrored object gets a negative sy. A 90 degree
        // turn with scale 2 by 3 has a = 0, b = 2 and determinant 6, giving sx = 2, sy = 3. A zero
        // sx divides by 1 to avoid dividing by zero.
        float sy = local.Determinant() / (sx == 0 ? 1 : sx);
        rotation_ = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979f;
        scale_ = {sx, sy, scale_.z};
        position_ = {local.tx, local.ty, depth - (parent ? parent->WorldDepth() : 0)};
        MovedHere();
    }
    if (!wasActive && ActiveInHierarchy()) world_->OnActivated(*this);
}

void Object::SetLocalPosition(Vec3 p) {
    if (SameBits(p, position_)) return;
    position_ = p;
    MovedHere();
}

void Object::SetLocalRotation(float degrees) {
    if (SameBitsExactly(degrees, rotation_)) return;
    rotation_ = degrees;
    MovedHere();
}

void Object::SetLocalScale(Vec3 s) {
    if (SameBits(s, scale_)) return;
    scale_ = s;
    MovedHere();
}

Affine2 Object::LocalMatrix() const {
    if (stale_ & kLocalStale) {
        localMatrix_ = Affine2::TRS({position_.x, position_.y}, rotation_, {scale_.x, scale_.y});
        stale_ &= static_cast<std::uint8_t>(~kLocalStale);
    }
    return localMatrix_;
}

Affine2 Object::WorkOutWorldMatrix() const {
    // The parents are made fresh first (an object is fresh only when its parents are); the
    // product itself is taken from the object up, as it always has been, so that every
    // matrix comes out the same to the bit as worked out from nothing.
    if (parent_) (void)parent_->WorldMatrix();
    Affine2 m = LocalMatrix();
    // Uses the ancestors' local matrices, not the parent's cached world matrix, because float
    // products round differently when grouped differently.
    for (const Object* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
    worldMatrix_ = m;
    stale_ &= static_cast<std::uint8_t>(~kWorldStale);
    return worldMatrix_;
}

float Object::WorldDepth() const {
    float z = 0;
    // Depths simply add up, untouched by scale or rotation, and are summed afresh on each call.
    for (const Object* o = this; o; o = o->parent_) z += o->position_.z;
    return z;
}

Vec3 Object::Position() const {
    Affine2 m = WorldMatrix();
    return {m.tx, m.ty, WorldDepth()};
}

void Object::SetPosition(Vec3 world) {
    Affine2 parentWorld = parent_ ? parent_->WorldMatrix() : Affine2{};
    Vec2 local = parentWorld.Inverse().Apply({world.x, world.y});
    // With a parent at depth 3, a world depth of 5 is stored as 2.
    SetLocalPosition({local.x, local.y, world.z - (parent_ ? parent_->WorldDepth() : 0)});
}

void Object::Translate(Vec3 offset) { SetPosition(Position() + offset); }

Vec3 Object::LossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so under a turned parent it may differ
    // from the scale in the world matrix.
    Vec3 s = scale_;
    for (const Object* o = parent_; o; o = o->parent_) {
        s = {s.x * o->scale_.x, s.y * o->scale_.y, s.z * o->scale_.z};
    }
    return s;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    Vec2 p = WorldMatrix().Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z - WorldDepth()};
}

Vec3 Object::TransformPoint(Vec3 local) const {
    Vec2 p = WorldMatrix().Apply({local.x, local.y});
    return {p.x, p.y, local.z + WorldDepth()};
}

void Object::AttachComponent(std::shared_ptr<Component> c) {
    // The owner is set first, since the component reaches its world through it.
    c->owner_ = this;
    if (c->IsKind(EngineKind::kCollider) || c->IsKind(EngineKind::kClipRect)) {
        // Counted before the note, which does nothing while hitParts_ is zero.
        CountHitParts(1);
        NoteHitTestChange();
    }
    components_.push_back(c);
    world_->components_.push_back(c);
    world_->OnComponentAdded(*c);
}

}  // namespace eng
