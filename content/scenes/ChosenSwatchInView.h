#pragma once
// Keeps a palette's chosen swatch in sight: whenever the chosen swatch changes, or its panel
// opens again, the panel scrolls just enough to show it whole. The child's own scrolling is
// left alone otherwise.

#include <functional>

#include "engine/core/Component.h"

namespace eng {
class Object;
class ScrollRect;
}  // namespace eng

namespace Content {

class ChosenSwatchInView : public eng::Component {
public:
    eng::ScrollRect* scroll = nullptr;
    std::function<eng::Object*()> chosen;  // the panel's chosen swatch, or none

    void OnFrame() override;
    void OnReactivated() override { shown_ = nullptr; }

private:
    const eng::Object* shown_ = nullptr;
};

}  // namespace Content
