#include "game/canvas/StampShape.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Paint {

namespace {

bool RectLess(const StampShape::FractionRect& a, const StampShape::FractionRect& b) {
    return std::tie(a.xLo, a.xHi, a.yLo, a.yHi) < std::tie(b.xLo, b.xHi, b.yLo, b.yHi);
}

enum class Cover { None, Some, All };

// Within each of the four kinds of rectangle (anchored left or right, bottom or top) keeps
// only those no other of the same kind contains.
void Prune(std::vector<StampShape::FractionRect>& rects) {
    std::vector<StampShape::FractionRect> kept;
    for (int kind = 0; kind < 4; ++kind) {
        const bool left = kind & 1, bottom = kind & 2;
        std::vector<StampShape::FractionRect> same;
        for (const auto& r : rects) {
            if ((r.xLo < 0) == left && (r.yLo < 0) == bottom) same.push_back(r);
        }
        // How much of [0, 1) a rectangle covers along each axis, larger is more.
        auto reachX = [left](const auto& r) { return left ? r.xHi : -r.xLo; };
        auto reachY = [bottom](const auto& r) { return bottom ? r.yHi : -r.yLo; };
        std::sort(same.begin(), same.end(), [&](const auto& a, const auto& b) {
            return reachX(a) != reachX(b) ? reachX(a) > reachX(b) : reachY(a) > reachY(b);
        });
        double best = -3;
        for (const auto& r : same) {
            if (reachY(r) > best) kept.push_back(r), best = reachY(r);
        }
    }
    std::sort(kept.begin(), kept.end(), RectLess);
    rects = std::move(kept);
}

// Whether the rectangles cover no, some or all centre fractions in [0, 1) x [0, 1). Their x
// edges cut the square into columns; in each column the rectangles anchored at the bottom
// cover [0, a) and those anchored at the top [b, 1), so the column is covered when a >= b.
// Fractions on an edge are never asked for (they lie within the margin of a threshold).
// Sweeping the columns left to right, the left-anchored rectangles still reaching a column
// are a suffix in order of their right edges, the right-anchored ones already reached a
// prefix in order of their left edges.
Cover Coverage(const std::vector<StampShape::FractionRect>& rects) {
    struct Reach {
        double edge, a, b;  // the x edge; this rectangle's a and b
    };
    std::vector<Reach> lefts, rights;
    std::vector<double> xs{0.0, 1.0};
    for (const auto& r : rects) {
        const Reach reach{r.xLo < 0 ? r.xHi : r.xLo, r.yLo < 0 ? std::min(r.yHi, 1.0) : 0.0,
                          r.yLo < 0 ? 1.0 : std::max(r.yLo, 0.0)};
        (r.xLo < 0 ? lefts : rights).push_back(reach);
        if (reach.edge > 0 && reach.edge < 1) xs.push_back(reach.edge);
    }
    auto byEdge = [](const Reach& p, const Reach& q) { return p.edge < q.edge; };
    std::sort(lefts.begin(), lefts.end(), byEdge);
    std::sort(rights.begin(), rights.end(), byEdge);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Suffix bests of the left-anchored, prefix bests of the right-anchored.
    for (size_t i = lefts.size(); i-- > 1;) {
        lefts[i - 1].a = std::max(lefts[i - 1].a, lefts[i].a);
        lefts[i - 1].b = std::min(lefts[i - 1].b, lefts[i].b);
    }
    for (size_t i = 1; i < rights.size(); ++i) {
        rights[i].a = std::max(rights[i].a, rights[i - 1].a);
        rights[i].b = std::min(rights[i].b, rights[i - 1].b);
    }
    bool any = false, all = true;
    size_t left = 0, right = 0;  // first left-anchored still reaching; right-anchored reached
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double fx = (xs[i] + xs[i + 1]) * 0.5;
        while (left < lefts.size() && lefts[left].edge <= fx) ++left;
        while (right < rights.size() && rights[right].edge <= fx) ++right;
        double a = 0, b = 1;
        if (left < lefts.size()) a = lefts[left].a, b = lefts[left].b;
        if (right > 0) a = std::max(a, rights[right - 1].a), b = std::min(b, rights[right - 1].b);
        any = any || a > 0 || b < 1;
        all = all && a >= b;
        if (any && !all) return Cover::Some;
    }
    return all ? Cover::All : (any ? Cover::Some : Cover::None);
}

}  // namespace

StampShape::StampShape(int radius, bool mirrorX, bool mirrorY) : radius_(radius) {
    if (radius < 0) return;
    const size_t count = static_cast<size_t>(radius + 1) * 360;
    sampleX_.reserve(count);
    sampleY_.reserve(count);
    for (int r = 0; r <= radius; ++r) {
        for (int a = 0; a < 360; ++a) {
            const double angle = SampleAngle(a);
            const double x = std::cos(angle) * static_cast<double>(r);
            const double y = std::sin(angle) * static_cast<double>(r);
            sampleX_.push_back(mirrorX ? -x : x);
            sampleY_.push_back(mirrorY ? -y : y);
        }
    }
    if (radius <= kMaxTabledRadius) BuildTables();
}

void StampShape::BuildTables() {
    // A sample with offset d hits floor(d) + 1 when the fraction is at least its threshold
    // floor(d) + 1 - d, and floor(d) otherwise; the four combinations of x and y each give
    // the sample's pixel over one rectangle of fractions.
    const int side = 2 * radius_ + 4, origin = radius_ + 2;
    std::vector<std::vector<FractionRect>> cells(static_cast<size_t>(side) * side);
    thresholdsX_.reserve(sampleX_.size());
    thresholdsY_.reserve(sampleY_.size());
    for (size_t k = 0; k < sampleX_.size(); ++k) {
        const double bx = std::floor(sampleX_[k]), by = std::floor(sampleY_[k]);
        const double tx = (bx + 1) - sampleX_[k], ty = (by + 1) - sampleY_[k];
        if (tx < kSpecialThreshold || ty < kSpecialThreshold) {
            special_.push_back(static_cast<std::uint32_t>(k));
            continue;
        }
        thresholdsX_.push_back(tx);
        thresholdsY_.push_back(ty);
        for (int ex = 0; ex < 2; ++ex) {
            if (ex == 1 && tx >= 1) continue;  // a whole-number offset never steps up
            for (int ey = 0; ey < 2; ++ey) {
                if (ey == 1 && ty >= 1) continue;
                FractionRect rect{ex ? tx : -1.0, ex ? 2.0 : tx, ey ? ty : -1.0, ey ? 2.0 : ty};
                const int cx = static_cast<int>(bx) + ex + origin;
                const int cy = static_cast<int>(by) + ey + origin;
                cells[static_cast<size_t>(cx) + static_cast<size_t>(cy) * side].push_back(rect);
            }
        }
    }
    std::sort(thresholdsX_.begin(), thresholdsX_.end());
    thresholdsX_.erase(std::unique(thresholdsX_.begin(), thresholdsX_.end()), thresholdsX_.end());
    std::sort(thresholdsY_.begin(), thresholdsY_.end());
    thresholdsY_.erase(std::unique(thresholdsY_.begin(), thresholdsY_.end()), thresholdsY_.end());

    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto& rects = cells[static_cast<size_t>(x) + static_cast<size_t>(y) * side];
            if (rects.empty()) continue;
            Prune(rects);
            const int dx = x - origin, dy = y - origin;
            switch (Coverage(rects)) {
                case Cover::All:
                    if (!spans_.empty() && spans_.back().row == dy &&
                        spans_.back().last == dx - 1) {
                        spans_.back().last = dx;
                    } else {
                        spans_.push_back({dy, dx, dx});
                    }
                    break;
                case Cover::Some:
                    rim_.push_back({dx, dy, static_cast<std::uint32_t>(rects_.size()),
                                    static_cast<std::uint32_t>(rects.size())});
                    rects_.insert(rects_.end(), rects.begin(), rects.end());
                    break;
                case Cover::None:
                    break;
            }
        }
    }
    for (const Span& span : spans_) {
        if (spanRight_ < spanLeft_) {
            spanLeft_ = span.first, spanRight_ = span.last, spanBottom_ = spanTop_ = span.row;
        }
        spanLeft_ = std::min(spanLeft_, span.first), spanRight_ = std::max(spanRight_, span.last);
        spanBottom_ = std::min(spanBottom_, span.row), spanTop_ = std::max(spanTop_, span.row);
    }
    tabled_ = true;
}

bool StampShape::NearAny(const std::vector<double>& sorted, double value) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), value - kFractionMargin);
    return it != sorted.end() && *it <= value + kFractionMargin;
}

bool StampShape::TablesHold(double cx, double cy) const {
    if (!tabled_) return false;
    if (!(std::fabs(cx) < kMaxTabledCentre && std::fabs(cy) < kMaxTabledCentre)) return false;
    return !NearAny(thresholdsX_, cx - std::floor(cx)) &&
           !NearAny(thresholdsY_, cy - std::floor(cy));
}

}  // namespace Paint
