#pragma once
// Turns this frame's pointer into press, release, enter and exit events on 2D colliders.
//
// Each frame the pointer's screen position goes through the main camera to a world point,
// and the collider nearest the camera there is the one under the pointer. Events go to
// every enabled component on that collider's object:
//   - enter / exit whenever the collider under the pointer changes, held or not; a finger
//     that lifts leaves its collider (after the release), as nothing is under it any more;
//   - press when button 0 (or touch 0) goes down over a collider, the one where it went down
//     even when the pointer has moved on within the same frame;
//   - release to the collider that got the press, wherever the pointer is when it goes up,
//     and also when the press is cut short by lost focus, so no stroke is left held down.
// A collider destroyed or switched off while pressed or hovered simply drops out.
//
// The colliders are asked only when the answer may have changed: the pointer's world point
// (the pointer or the camera moved), the layer mask, or something that can change what lies
// under a point (World::HitTestVersion: colliders and clip rectangles added, reshaped,
// switched, moved, destroyed). A resting mouse over a still screen costs no hit test.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace eng {

class World;

class PointerRouter {
public:
    // Makes a router the world's pointer stage and its PointerRouter service.
    static PointerRouter& Install(World& world);

    // One frame of pointer events; the pointer stage calls it.
    void Route(World& world);

    Collider2D* Pressed() const { return pressed_.Get(); }
    Collider2D* Hovered() const { return hovered_.Get(); }
    // How many times the router has asked the colliders what lies under a point.
    std::uint64_t HitTests() const { return hitTests_; }

    LayerMask mask{};  // layers whose colliders receive pointer events

private:
    // The collider under a world point, asked again only when the answer may differ from the
    // last one.
    Collider2D* ColliderAt(World& world, Vec2 worldPoint);
    void Hover(Collider2D* now);
    void Press(Collider2D* hit);
    void Release();

    Ref<Collider2D> pressed_;
    Ref<Collider2D> hovered_;

    // The last hit test: where, under which mask and world version, and what it found.
    struct LastHitTest {
        bool made = false;
        Vec2 at{};
        unsigned maskBits = 0;
        std::uint64_t version = 0;
        Ref<Collider2D> found;
    };
    LastHitTest last_;
    std::uint64_t hitTests_ = 0;
};

}  // namespace eng
