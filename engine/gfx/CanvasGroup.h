#pragma once
// Fades everything under its object: every renderer on the object or below it multiplies its
// alpha by the product of the alphas of the enabled canvas groups above it.

#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(EngineKind::kCanvasGroup) {}
    float alpha = 1;
};

}  // namespace eng
