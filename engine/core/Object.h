#pragma once
// A scene object: a name, an active flag, a place in the hierarchy, a 2D transform
// (position with a depth, z rotation, scale), a collision layer and its components.
//
// What follows from the hierarchy (the world matrix, being active in it) is remembered until
// this object or a parent changes: every change of a transform, a parent or an active flag
// marks the object and its descendants stale, so a still scene reads its matrices without
// working out a product up every parent chain each frame. Read and change objects on one
// thread (the game's).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Affine2.h"
#include "engine/math/Vec.h"

namespace eng {

class World;

class Object : public std::enable_shared_from_this<Object> {
    // What is remembered, a bit each. The local matrix is this object's alone; the world
    // matrix and the activity follow from the parents, and a bit stale on an object is stale
    // on all its descendants too, so marking them stops at an object already marked.
    enum Stale : std::uint8_t { kLocalStale = 1, kWorldStale = 2, kActiveStale = 4 };

public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& GetWorld() const { return *world_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // Activation: the own flag, and active in hierarchy (this and every parent active).
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const {
        return (stale_ & kActiveStale) ? WorkOutActiveInHierarchy() : activeInHierarchy_;
    }
    void SetActive(bool active);

    bool IsBeingDestroyed() const { return destroying_; }
    // Colliders and clip rectangles on this object and its descendants: a hit test need not
    // look below an object that holds none.
    int HitParts() const { return hitParts_; }
    bool KeptAcrossLoads() const { return kept_; }

    // Hierarchy. SetParent keeps the world placement unless told otherwise.
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    Object* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    void SetParent(Object* parent, bool keepWorldPlacement = true);
    Object* Root();
    bool IsDescendantOf(const Object* ancestor) const;

    // Local transform. Setting the value it has already (to the bit) changes nothing.
    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return rotation_; }  // degrees about z
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s);

    // World transform: the local matrix, times each parent's local matrix up to the root.
    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const {
        return (stale_ & kWorldStale) ? WorkOutWorldMatrix() : worldMatrix_;
    }
    float WorldDepth() const;  // z, summed up the hierarchy; smaller is nearer the camera
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    void Translate(Vec3 worldOffset);
    Vec3 LossyScale() const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformPoint(Vec3 local) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // This object's and its descendants' components of a type, depth first (an object
    // before its children, children in order), skipping inactive objects unless asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Depth-first walk of this object and its descendants.
    template <class F>
    void Walk(F&& visit, bool includeInactive = true);

private:
    friend class World;
    void AttachComponent(std::shared_ptr<Component> c);
    void DetachFromParent();
    void AttachTo(Object* parent);

    void MovedHere();  // this object's own transform changed
    // Colliders and clip rectangles on this object and below it, counted on it and on every
    // parent up to the root, so that a change of an object that holds none of them (the hint
    // hand moving) leaves the pointer's last hit test standing.
    void CountHitParts(int delta);
    void NoteHitTestChange() const;
    void MarkStale(std::uint8_t bits);
    bool WorkOutActiveInHierarchy() const;
    Affine2 WorkOutWorldMatrix() const;

    World* world_;
    std::string name_;
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    bool kept_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 position_{};
    float rotation_ = 0;
    Vec3 scale_{1, 1, 1};
    std::vector<std::shared_ptr<Component>> components_;
    int hitParts_ = 0;
    mutable std::uint8_t stale_ = kLocalStale | kWorldStale | kActiveStale;
    mutable bool activeInHierarchy_ = true;
    mutable Affine2 localMatrix_{};
    mutable Affine2 worldMatrix_{};
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class F>
void Object::Walk(F&& visit, bool includeInactive) {
    if (!includeInactive && !active_) return;
    visit(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit, includeInactive);
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    const_cast<Object*>(this)->Walk(
        [&](Object& o) {
            for (const auto& c : o.components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        },
        includeInactive);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
