#include "game/free_painting/MouseTracker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"

namespace Paint {

void MouseTracker::OnStart() {
    instance_ = this;
}

void MouseTracker::OnFixedStep() {
    const eng::Input& input = GetWorld().GetInput();
    // The conversion is made at every step, held button or not.
    const eng::Camera* camera = eng::Camera::Main(GetWorld());
    if (!camera) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            eng::Log::Warning("MouseTracker: the scene has no main camera; no trail is recorded");
        }
        return;
    }
    const eng::Vec3 p = camera->ScreenToWorldPoint(input.MousePosition());
    if (!input.GetMouseButton(0)) return;
    // A press and its first move can arrive in one frame: the trail still starts where the
    // finger landed.
    if (input.GetMouseButtonDown(0) && checkpoints.empty() &&
        !(input.PressPosition() == input.MousePosition())) {
        const eng::Vec3 landed = camera->ScreenToWorldPoint(input.PressPosition());
        checkpoints.push_back({landed.x, landed.y, kTrailDepth});
    }
    checkpoints.push_back({p.x, p.y, kTrailDepth});
}

MouseTracker::~MouseTracker() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace Paint
