/*
 * Sets the defaults for UI text and places its block inside the object's rectangle.
 */
#include "engine/ui/UiText.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace eng {

UiText::UiText() {
    sortingLayer = Canvas::kSortingLayer;
    fontSize = 14;
    color = {0.196f, 0.196f, 0.196f, 1};
}

Vec2 UiText::BlockOrigin(Vec2 size) const {
    const auto* rect = Owner().GetComponent<UiRect>();
    if (!rect) return TextLabel::BlockOrigin(size);
    const Vec2 lo = rect->LocalMin(), hi = rect->LocalMax();
    // A rectangle from -50 to 50 puts a 40-wide block at -20, or left -50, right 10.
    float x = (lo.x + hi.x - size.x) / 2;
    if (alignment == TextAlign::Left) x = lo.x;
    if (alignment == TextAlign::Right) x = hi.x - size.x;
    return {x, (lo.y + hi.y - size.y) / 2};
}

}  // namespace eng
