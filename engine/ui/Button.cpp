#include "engine/ui/Button.h"

namespace eng {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A handler may add or remove handlers; this click calls the ones it started with.
    const auto handlers = onClick;
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
}

void Button::OnPointerPress() {
    if (!interactable) return;
    pressed_ = true;
    hovered_ = true;  // the press itself says the pointer is over the button
    Select();
    UpdateLook();
}

void Button::OnPointerRelease() {
    const bool click = pressed_ && hovered_;
    pressed_ = false;
    UpdateLook();
    if (click) Click();
}

}  // namespace eng
