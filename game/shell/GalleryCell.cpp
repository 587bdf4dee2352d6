/*
 * Tells a tap from a long press on one cell. A press restarts the clock, OnFrame advances it
 * unless the press is scrolling, and the release counts as a tap only if neither a long press nor
 * a scroll claimed it.
 */
#include "game/shell/GalleryCell.h"

#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/AudioManager.h"

namespace Paint {

void GalleryCell::OnFrame() {
    Selectable::OnFrame();
    if (!pressed_ || longPressed_) return;
    if (eng::ScrollRect::PressIsScrollAround(Owner())) return;
    held_ += GetWorld().DeltaTime();
    if (held_ >= kLongPressSeconds) {
        // Set before the callback, so one press asks only once.
        longPressed_ = true;
        if (onLongPress) onLongPress();
    }
}

void GalleryCell::OnPointerPress() {
    if (!interactable) return;
    pressed_ = true;
    hovered_ = true;
    held_ = 0;
    longPressed_ = false;
    UpdateLook();
}

void GalleryCell::OnPointerRelease() {
    const bool tap =
        pressed_ && hovered_ && !longPressed_ && !eng::ScrollRect::PressIsScrollAround(Owner());
    pressed_ = false;
    UpdateLook();
    if (!tap) return;
    PlayTouchSound(GetWorld(), TouchKind::Button);
    if (onTap) onTap();
}

}  // namespace Paint
