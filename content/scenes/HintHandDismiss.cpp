/*
 * Waits for the first press, then fades its object out over kFadeSeconds and deactivates it; a
 * negative fading_ means no press yet.
 */
#include "content/scenes/HintHandDismiss.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"

namespace Content {

void HintHandDismiss::OnFrame() {
    if (fading_ < 0) {
        if (!GetWorld().GetInput().GetMouseButtonDown(0)) return;
        fading_ = 0;
    }
    fading_ += GetWorld().DeltaTime();
    auto* group = Owner().GetComponent<eng::CanvasGroup>();
    if (!group) group = &Owner().AddComponent<eng::CanvasGroup>();
    // The last frame can overshoot kFadeSeconds, so alpha is held at 0.
    group->alpha = fading_ >= kFadeSeconds ? 0 : 1 - fading_ / kFadeSeconds;
    if (fading_ >= kFadeSeconds) Owner().SetActive(false);
}

}  // namespace Content
