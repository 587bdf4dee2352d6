#pragma once
// Whether a painting canvas holds any paint: a pixel that is neither the clear canvas
// (transparent) nor the eraser's white.

#include <algorithm>
#include <span>

#include "engine/math/Colour.h"

namespace Paint {

inline bool CanvasShowsPaint(std::span<const eng::Colour32> pixels) {
    const eng::Colour32 rubbedOut{255, 255, 255, 255};
    return std::any_of(pixels.begin(), pixels.end(),
                       [&](eng::Colour32 p) { return p.a > 0 && !(p == rubbedOut); });
}

}  // namespace Paint
