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

void DirtyRects::AddOutside(const RectInt& rect, std::span<const RectInt> hidden) {
    const RectInt r = rect.Intersect(area_);
    for (std::size_t k = 0; k < hidden.size(); ++k) {
        const RectInt cut = hidden[k].Intersect(r);
        if (cut.Empty()) continue;
        // What lies below, above, left and right of the hidden part, each outside the rest.
        const RectInt around[4] = {{r.x, r.y, r.w, cut.y - r.y},
                                   {r.x, cut.Top(), r.w, r.Top() - cut.Top()},
                                   {r.x, cut.y, cut.x - r.x, cut.h},
                                   {cut.Right(), cut.y, r.Right() - cut.Right(), cut.h}};
        for (const RectInt& piece : around) {
            if (!piece.Empty()) AddOutside(piece, hidden.subspan(k + 1));
        }
        return;
    }
    Add(r);
}

RectInt DirtyRects::Bounds() const {
    RectInt all{};
    for (const RectInt& r : rects_) all = all.Union(r);
    return all;
}

}  // namespace eng
