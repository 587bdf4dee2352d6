/*
 * Adds up frame time while the button is pressed and asks the menu to quit at holdSeconds; a
 * release or exit before then cancels the count.
 */
#include "game/shell/HoldToQuit.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shell/GameManager.h"

namespace Paint {

void HoldToQuit::OnStart() { ShowProgress(0); }

void HoldToQuit::OnFrame() {
    if (!holding_) return;
    held_ += GetWorld().DeltaTime();
    ShowProgress(std::min(1.0f, held_ / holdSeconds));
    if (held_ < holdSeconds) return;
    // Cleared before quitting, so one press asks only once however long it goes on.
    holding_ = false;
    if (menu) menu->Quit();
}

void HoldToQuit::OnPointerPress() {
    holding_ = true;
    held_ = 0;
}

void HoldToQuit::OnPointerRelease() {
    holding_ = false;
    ShowProgress(0);
}

void HoldToQuit::OnPointerExit() { OnPointerRelease(); }

void HoldToQuit::ShowProgress(float share) {
    if (!progress) return;
    progress->SetActive(share > 0);
    eng::Vec3 scale = progress->LocalScale();
    scale.x = share;
    progress->SetLocalScale(scale);
}

}  // namespace Paint
