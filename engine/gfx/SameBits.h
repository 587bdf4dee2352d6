#pragma once
// Comparisons that notice any change at all, for telling one frame's drawing from the last:
// floats are the same when equal or both NaN (a NaN never compares equal, yet draws the same
// nothing each frame).

#include <cmath>

#include "engine/math/Affine2.h"
#include "engine/math/Colour.h"

namespace eng {

inline bool SameBits(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

inline bool SameColour(ColourF a, ColourF b) {
    return SameBits(a.r, b.r) && SameBits(a.g, b.g) && SameBits(a.b, b.b) && SameBits(a.a, b.a);
}

inline bool SameAffine(const Affine2& a, const Affine2& b) {
    return SameBits(a.a, b.a) && SameBits(a.b, b.b) && SameBits(a.c, b.c) && SameBits(a.d, b.d) &&
           SameBits(a.tx, b.tx) && SameBits(a.ty, b.ty);
}

}  // namespace eng
