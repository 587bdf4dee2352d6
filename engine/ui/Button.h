#pragma once
// A button: a press on it, then a release while the pointer is still over it, is a click,
// which calls every onClick handler in order. Pressing a button selects it.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;

    // Calls the handlers as a click would (if interactable).
    void Click();

    void OnPointerPress() override;
    void OnPointerRelease() override;
};

}  // namespace eng
