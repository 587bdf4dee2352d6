#include "engine/gfx/DirtyRects.h"

namespace eng {

namespace {

long long Area(const RectInt& r) {
    return static_cast<long long>(r.w) * r.h;
}

// Does drawing the union of a and b cost no more than drawing both apart?
bool WorthMerging(const RectInt& a, const RectInt& b) {
    const long long apart = Area(a) + Area(b) - Area(a.Intersect(b));
    return Area(a.Union(b)) <= apart + DirtyRects::kRectCost;
}

}  // namespace

void DirtyRects::Add(const RectInt& rect) {
    RectInt r = rect.Intersect(area_);
    if (r.Empty()) return;
    // A merged rectangle may now be worth merging with another: look again until none is.
    for (size_t i = 0; i < rects_.size();) {
        if (WorthMerging(rects_[i], r)) {
            r = r.Union(rects_[i]);
            rects_[i] = rects_.back();
            rects_.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    if (static_cast<int>(rects_.size()) > kMaxRects) {
        const RectInt all = Bounds();
        rects_.assign(1, all);
    }
}

RectInt DirtyRects::Bounds() const {
    RectInt all{};
    for (const RectInt& r : rects_) all = all.Union(r);
    return all;
}

}  // namespace eng
