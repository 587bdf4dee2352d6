/*
 * Changes a clip rectangle and notes a hit-test change, but only when a corner's bits differ from
 * before.
 */
#include "engine/gfx/ClipRect.h"

#include "engine/core/BitCast.h"

namespace eng {

namespace {

bool SameBits(Vec2 a, Vec2 b) { return SameBitsExactly(a.x, b.x) && SameBitsExactly(a.y, b.y); }

}  // namespace

void ClipRect::SetRect(Vec2 min, Vec2 max) {
    if (SameBits(min, min_) && SameBits(max, max_)) return;
    min_ = min;
    max_ = max;
    NoteHitTestChange();
}

}  // namespace eng
