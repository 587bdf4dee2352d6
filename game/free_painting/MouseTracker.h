#pragma once
// The pointer trail of free painting: at every fixed step while the primary button is held,
// the pointer's world position is appended, at the constant depth 99. The free canvas paints
// the trail from its front, removes each point once its brush object has reached it, and
// clears it when the button is released or the pointer leaves the drawing area.

#include <deque>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Paint {

class MouseTracker : public eng::Component {
public:
    // Every checkpoint's depth, whatever the camera or pointer.
    static constexpr float kTrailDepth = 99;

    // The scene's tracker, recorded by its start hook.
    static MouseTracker* Instance() { return instance_; }

    // Oldest point first: (world x, world y, 99).
    std::deque<eng::Vec3> checkpoints;
    eng::Vec3 LastAddPoint{};  // kept for the editor; nothing uses it

    MouseTracker() = default;
    ~MouseTracker() override;

    void OnStart() override;
    void OnFixedStep() override;

private:
    static inline MouseTracker* instance_ = nullptr;
    bool warnedNoCamera_ = false;
};

}  // namespace Paint
