#pragma once

#include "engine/core/Component.h"

namespace eng {
class CanvasGroup : public Component {
public:
    float alpha = 1;
};
}  // namespace eng
