#pragma once
// The screen areas a frame draws again, as a short list of rectangles: two changes far apart
// (a stroke in one corner, a panel sliding in at the other side) stay two small areas instead
// of their bounding box. Rectangles are merged only where that saves work: when their union
// costs little more to draw than the two apart (a rectangle has a cost of its own, a walk of
// the draw items).
//
//   DirtyRects dirty;
//   dirty.Reset(screen);
//   dirty.Add(oldBox);
//   dirty.Add(newBox);
//   for (const RectInt& r : dirty.Rects()) draw(r);

#include <vector>

#include "engine/math/Vec.h"

namespace eng {

class DirtyRects {
public:
    // Pixels a rectangle is worth on its own: merging is done when the union draws at most
    // this many pixels more than the two apart.
    static constexpr long kRectCost = 4096;
    // Beyond this many, everything becomes one rectangle.
    static constexpr int kMaxRects = 16;

    // Empties the list; what is added from now on is cut to `area` first.
    void Reset(const RectInt& area) {
        rects_.clear();
        area_ = area;
    }
    void Add(const RectInt& rect);

    bool Empty() const { return rects_.empty(); }
    const std::vector<RectInt>& Rects() const { return rects_; }
    RectInt Bounds() const;

private:
    std::vector<RectInt> rects_;
    RectInt area_{-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
};

}  // namespace eng
