#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active && ActiveInHierarchy()) world_->OnActivated(*this);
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
    parent_ = nullptr;
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
    Affine2 world = WorldMatrix();
    float depth = WorldDepth();
    bool wasActive = ActiveInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (keepWorldPlacement) {
        Affine2 parentWorld = parent ? parent->WorldMatrix() : Affine2{};
        Affine2 local = parentWorld.Inverse() * world;
        float sx = std::sqrt(local.a * local.a + local.b * local.b);
        float sy = local.Determinant() / (sx == 0 ? 1 : sx);
        rotation_ = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979f;
        scale_ = {sx, sy, scale_.z};
        position_ = {local.tx, local.ty, depth - (parent ? parent->WorldDepth() : 0)};
    }
    if (!wasActive && ActiveInHierarchy()) world_->OnActivated(*this);
}

Affine2 Object::LocalMatrix() const {
    return Affine2::TRS({position_.x, position_.y}, rotation_, {scale_.x, scale_.y});
}

Affine2 Object::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    for (const Object* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
    return m;
}

float Object::WorldDepth() const {
    float z = 0;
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
    position_ = {local.x, local.y, world.z - (parent_ ? parent_->WorldDepth() : 0)};
}

void Object::Translate(Vec3 offset) { SetPosition(Position() + offset); }

Vec3 Object::LossyScale() const {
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
    c->owner_ = this;
    components_.push_back(c);
    world_->components_.push_back(c);
    world_->OnComponentAdded(*c);
}

}  // namespace eng
