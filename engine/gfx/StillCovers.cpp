#include "engine/gfx/StillCovers.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/FrameDiff.h"
#include "engine/gfx/RunRasteriser.h"

namespace eng {

namespace {

// Larger pictures (a screen-sized canvas) are not searched: most of a canvas is clear, and a
// search each time its painting pauses would cost more than it saves.
constexpr long kMostTexels = 512 * 512;
// Textures remembered at most; beyond, the list starts over.
constexpr std::size_t kMostKnown = 256;

// Are texels x0..x1-1 of row y all opaque?
bool OpaqueRow(const Colour32* texels, int width, int y, int x0, int x1) {
    const Colour32* row = texels + static_cast<std::size_t>(y) * width;
    for (int x = x0; x < x1; ++x) {
        if (row[x].a != 255) return false;
    }
    return true;
}

}  // namespace

void StillCovers::Find(const DrawList& before, const DrawList& now) {
    rects_.assign(now.items.size(), RectInt{});
    if (before.items.size() != now.items.size()) return;
    for (std::size_t i = 0; i < now.items.size(); ++i) {
        if (before.items[i].id != now.items[i].id) {
            rects_.assign(now.items.size(), RectInt{});
            return;
        }
        if (FrameDiff::DrawnAlike(before.items[i], now.items[i])) rects_[i] = Hiding(now.items[i]);
    }
}

RectInt StillCovers::Hiding(const DrawItem& item) {
    const RectInt whole = RunRasteriser::CoveredWhole(item);
    if (!whole.Empty()) return whole;
    const Affine2& m = item.toScreen;
    const ColourF t = item.tint, c = item.materialColour;
    if (!item.texture || item.uniform || !item.shader->tintOnly || m.b != 0 || m.c != 0 ||
        !(t.r * c.r == 1 && t.g * c.g == 1 && t.b * c.b == 1 && t.a * c.a == 1)) {
        return {};
    }
    const Texture& texture = *item.texture;
    const RectInt& src = item.source;
    if (static_cast<long>(src.w) * src.h > kMostTexels || src.Empty()) return {};
    if (known_.size() > kMostKnown) known_.clear();
    Known& known = known_[&texture];
    if (known.version != texture.Version() || !(known.source == src)) {
        known = {texture.Version(), src, OpaqueTexels(texture, src)};
    }
    const RectInt& o = known.opaque;
    if (o.Empty()) return {};
    // Every bilinear tap of a pixel whose texel position lies from 1.5 texels inside the
    // opaque texels' edges is opaque; one pixel more inside keeps clear of rounding. The
    // quad's own edges stay two pixels away, where coverage is whole.
    auto span = [](float scale, float offset, int from, int size, int lo, int hi, int& first,
                   int& last) {
        const float a = offset + scale * (static_cast<float>(lo) + 1.5f - from) / size;
        const float b = offset + scale * (static_cast<float>(hi) - 1.5f - from) / size;
        const float q0 = std::min(offset, offset + scale), q1 = std::max(offset, offset + scale);
        const float p0 = std::max(std::min(a, b), q0 + 1.5f);
        const float p1 = std::min(std::max(a, b), q1 - 1.5f);
        constexpr float kLimit = 1e7f;
        if (!(p0 > -kLimit && p1 < kLimit)) return false;
        first = static_cast<int>(std::ceil(p0 - 0.5f)) + 1;
        last = static_cast<int>(std::floor(p1 - 0.5f)) - 1;
        return first <= last;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!span(m.a, m.tx, src.x, src.w, o.x, o.Right(), x0, x1) ||
        !span(m.d, m.ty, src.y, src.h, o.y, o.Top(), y0, y1)) {
        return {};
    }
    return RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1}.Intersect(item.bounds);
}

RectInt StillCovers::OpaqueTexels(const Texture& texture, const RectInt& source) {
    const RectInt src = source.Intersect({0, 0, texture.Width(), texture.Height()});
    if (src.Empty()) return {};
    const Colour32* texels = texture.Pixels().data();
    const int width = texture.Width();
    const int cx = src.x + src.w / 2, cy = src.y + src.h / 2;
    if (texels[static_cast<std::size_t>(cy) * width + cx].a != 255) return {};
    // The opaque run through the middle of the middle row, then bands of it (narrowed a
    // little at a time, for rounded corners) grown up and down while their rows are opaque.
    int left = cx, right = cx + 1;
    while (left > src.x && OpaqueRow(texels, width, cy, left - 1, left)) --left;
    while (right < src.Right() && OpaqueRow(texels, width, cy, right, right + 1)) ++right;
    RectInt best{};
    for (int eighths = 0; eighths < 4; ++eighths) {
        const int inset = (right - left) * eighths / 8;
        const int l = left + inset, r = right - inset;
        if (l >= r) break;
        int bottom = cy, top = cy + 1;
        while (bottom > src.y && OpaqueRow(texels, width, bottom - 1, l, r)) --bottom;
        while (top < src.Top() && OpaqueRow(texels, width, top, l, r)) ++top;
        const RectInt band{l, bottom, r - l, top - bottom};
        if (static_cast<long>(band.w) * band.h > static_cast<long>(best.w) * best.h) best = band;
    }
    return best;
}

}  // namespace eng
