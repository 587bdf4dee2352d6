#pragma once
// A UI text label: font size in reference pixels, laid out in its object's UiRect (aligned
// left, centred or right across it, centred from top to bottom).

#include "engine/gfx/TextLabel.h"

namespace eng {

class UiText : public TextLabel {
public:
    UiText();

protected:
    float EmLocal() const override { return fontSize; }
    Vec2 BlockOrigin(Vec2 size) const override;
};

}  // namespace eng
