/*
 * Bounds part of an item's quad on the screen in whole pixels.
 */
#include "engine/gfx/DrawItem.h"

#include <algorithm>
#include <cmath>

namespace eng {

RectInt DrawItem::ScreenBox(float u0, float v0, float u1, float v1) const {
    const Vec2 corners[4] = {toScreen.Apply({u0, v0}), toScreen.Apply({u1, v0}),
                             toScreen.Apply({u0, v1}), toScreen.Apply({u1, v1})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    constexpr float kLimit = 1e7f;
    // Negated so that a NaN bound is turned away too; the limit also keeps the casts to int below
    // in range.
    if (!(x0 > -kLimit && x1 < kLimit && y0 > -kLimit && y1 < kLimit)) return {};
    const int l = static_cast<int>(std::floor(x0)) - 1, b = static_cast<int>(std::floor(y0)) - 1;
    // Bounds 2.3 to 5.6 give l = 1 and r = 7, a width of 6: columns 1 to 6.
    const int r = static_cast<int>(std::ceil(x1)) + 1, t = static_cast<int>(std::ceil(y1)) + 1;
    return {l, b, r - l, t - b};
}

}  // namespace eng
