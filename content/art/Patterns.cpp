#include "content/art/Patterns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/art/ArtMath.h"
#include "content/art/Sdf.h"
#include "content/art/Sketch.h"
#include "engine/core/Log.h"
#include "engine/gfx/ParallelRows.h"

namespace Content::Art {

namespace {

using eng::ColourF;

constexpr float kPi = 3.14159265f;
constexpr int kN = kPatternSize;

// Position inside a square cell of `size` pixels, centred: -size/2 .. size/2, and which cell.
struct CellPoint {
    Vec2 local;
    int i, j;
};

CellPoint InCell(Vec2 p, float size, Vec2 offset = {}) {
    float fx = std::floor((p.x - offset.x) / size), fy = std::floor((p.y - offset.y) / size);
    Vec2 local{p.x - offset.x - (fx + 0.5f) * size, p.y - offset.y - (fy + 0.5f) * size};
    return {local, static_cast<int>(fx), static_cast<int>(fy)};
}

// Cells of a staggered lattice: the plain grid, and the same grid shifted by half a cell both
// ways. Each motif is drawn in whichever of the two cells the pixel is nearer the centre of.
CellPoint InStaggered(Vec2 p, float size, int* which) {
    CellPoint a = InCell(p, size);
    CellPoint b = InCell(p, size, {size * 0.5f, size * 0.5f});
    bool first = Dot(a.local, a.local) <= Dot(b.local, b.local);
    *which = first ? 0 : 1;
    return first ? a : b;
}

// Runs shade(p) for every pixel centre of one repeat of the pattern (`repeatX` x `repeatY`
// pixels, each dividing the tile) and copies that repeat over the whole tile: the result is
// exactly periodic, and building it costs only the one repeat.
template <class ShadeFn>
void RenderRows(ShadeFn shade, int repeatX, int repeatY, std::span<eng::Colour32> pixels,
                int firstRow, int endRow) {
    auto at = [&pixels](int x, int y) -> eng::Colour32& {
        return pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * kN];
    };
    // The repeat's rows are shaded on several threads at once: a child's first pick of a
    // pattern makes it while the frame waits.
    eng::ForRowsInParallel(firstRow, std::min(endRow, repeatY), repeatX, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < repeatX; ++x) {
                ColourF c = shade(Vec2{x + 0.5f, y + 0.5f});
                c.a = 1.0f;
                at(x, y) = eng::ToColour32(c);
            }
            for (int x = repeatX; x < kN; ++x) at(x, y) = at(x - repeatX, y);
        }
    });
    for (int y = std::max(firstRow, repeatY); y < endRow; ++y) {
        std::copy_n(&at(0, y - repeatY), kN, &at(0, y));
    }
}

// Lays `top` over `base` by the coverage of a shape at signed distance `d`.
ColourF Over(ColourF base, ColourF top, float d) {
    return Mix(base, top, Coverage(d));
}

// Lays a motif with a darker rim: rim colour where d < 0, body where d < -rim.
ColourF Outlined(ColourF base, ColourF body, ColourF rim, float d, float rimWidth) {
    return Over(Over(base, rim, d), body, d + rimWidth);
}

ColourF Dots(Vec2 p) {
    const ColourF bg = Rgb(255, 246, 196);
    const ColourF colours[4] = {Rgb(255, 92, 92), Rgb(60, 170, 255), Rgb(90, 205, 90),
                                Rgb(180, 100, 230)};
    int which;
    CellPoint c = InStaggered(p, 128.0f, &which);
    int k = WrapIndex(c.i + 2 * c.j + 3 * which, 4);
    float d = Length(c.local) - 34.0f;
    ColourF dot = colours[k];
    ColourF out = Over(bg, dot, d);
    // A small shine on each dot, up and to the left.
    float shine = SdEllipse(c.local, {-11.0f, 12.0f}, {10.0f, 6.5f});
    return Over(out, Lighten(dot, 0.55f), shine);
}

ColourF Stripes(Vec2 p) {
    const ColourF colours[8] = {Rgb(255, 80, 80),   Rgb(255, 160, 50), Rgb(255, 220, 60),
                                Rgb(110, 210, 80),  Rgb(40, 200, 190), Rgb(70, 130, 240),
                                Rgb(160, 100, 230), Rgb(255, 120, 190)};
    // Bands across the diagonal, 64 pixels of (x + y) each: 16 bands every 1024, so the
    // rainbow repeats twice per tile and meets itself at the edges.
    const float band = 64.0f, scale = 1.0f / std::sqrt(2.0f);
    float u = p.x + p.y + band * 0.5f;
    float fu = std::floor(u / band);
    int k = WrapIndex(static_cast<int>(fu), 8);
    float into = (u - fu * band) * scale;  // pixels from the band's lower edge
    float toEdge = std::min(into, band * scale - into);
    // A white seam between bands, 5 pixels wide.
    return Over(colours[k], Rgb(255, 255, 255), toEdge - 2.5f);
}

ColourF Stars(Vec2 p) {
    const ColourF bg = Rgb(96, 178, 255);
    const ColourF yellow = Rgb(255, 226, 70), orange = Rgb(255, 150, 40);
    const ColourF white = Rgb(255, 255, 255), pink = Rgb(255, 150, 200);
    int which;
    CellPoint c = InStaggered(p, 128.0f, &which);
    ColourF out = bg;
    if (which == 0) {
        float tilt = (WrapIndex(c.i + 2 * c.j, 4) - 1.5f) * 0.2f;
        float d = SdStar5(Rotate(c.local, tilt), {0.0f, -2.0f}, 40.0f, 0.46f);
        out = Outlined(out, yellow, orange, d, 5.0f);
        float shine = SdEllipse(Rotate(c.local, tilt), {-7.0f, 6.0f}, {6.0f, 4.0f});
        out = Over(out, Lighten(yellow, 0.7f), shine);
    } else {
        // Little twinkles in between: a small star and a dot.
        bool star = WrapIndex(c.i + c.j, 2) == 0;
        float d = star ? SdStar5(c.local, {}, 16.0f, 0.45f) : Length(c.local) - 7.0f;
        out = Over(out, star ? pink : white, d);
    }
    return out;
}

ColourF Hearts(Vec2 p) {
    const ColourF bg = Rgb(255, 214, 232);
    const ColourF red = Rgb(240, 50, 90), magenta = Rgb(210, 60, 170);
    int which;
    CellPoint c = InStaggered(p, 128.0f, &which);
    ColourF body = WrapIndex(c.i + c.j + which, 2) == 0 ? red : magenta;
    float tilt = which == 0 ? 0.18f : -0.18f;
    Vec2 q = Rotate(c.local, tilt);
    float d = SdHeart(q, {}, 62.0f);
    ColourF out = Outlined(bg, body, Shade(body, 0.72f), d, 4.0f);
    float shine = SdEllipse(q, {-14.0f, 13.0f}, {8.0f, 5.0f});
    return Over(out, Lighten(body, 0.6f), shine);
}

ColourF Checks(Vec2 p) {
    // Gingham: translucent bands across and up over white, so crossings are deepest.
    const ColourF white = Rgb(255, 255, 255), tint = Rgb(50, 150, 235);
    const float band = 64.0f;
    auto inBand = [band](float v) {
        float m = v - std::floor(v / (2.0f * band)) * 2.0f * band;  // 0 .. 128
        float d = std::fabs(m - band) - band * 0.5f;                // band centred on 64
        return Coverage(d);
    };
    float a = inBand(p.x), b = inBand(p.y);
    float depth = 0.5f * a + 0.5f * b;
    ColourF out = Mix(white, tint, depth);
    // A fine woven thread every 16 pixels, barely there.
    float thread = std::fabs(std::fmod(p.x + p.y, 16.0f) - 8.0f) < 1.0f ? 0.05f : 0.0f;
    return Mix(out, tint, thread * (1.0f - depth));
}

ColourF Waves(Vec2 p) {
    const ColourF colours[4] = {Rgb(30, 120, 220), Rgb(60, 190, 240), Rgb(30, 170, 170),
                                Rgb(120, 220, 255)};
    // Bands 64 pixels tall, each lifted by a sine of period 256: 16 bands and 4 sine periods
    // per tile. Distances are divided by the slope so the edges stay one pixel soft.
    const float band = 64.0f, amp = 18.0f, k = 2.0f * kPi / 256.0f;
    float s = p.y - amp * std::sin(k * p.x);
    float slope = std::sqrt(1.0f + amp * k * std::cos(k * p.x) * amp * k * std::cos(k * p.x));
    float fs = std::floor(s / band);
    int idx = WrapIndex(static_cast<int>(fs), 4);
    float toTop = (band - (s - fs * band)) / slope;
    ColourF out = colours[idx];
    // A white foam line along the top of every band.
    out = Over(out, Rgb(255, 255, 255), std::fabs(toTop - 6.0f) - 3.0f);
    return out;
}

ColourF Zigzags(Vec2 p) {
    const ColourF colours[4] = {Rgb(255, 200, 40), Rgb(255, 110, 70), Rgb(255, 90, 160),
                                Rgb(140, 90, 230)};
    // Chevron bands 64 pixels tall, bent by a triangle wave of period 128 and height 32.
    const float band = 64.0f, period = 128.0f, height = 32.0f;
    float t = p.x / period - std::floor(p.x / period);  // 0 .. 1
    float tri = std::fabs(t * 2.0f - 1.0f);             // 1 at the cell edges, 0 at its middle
    float slope = std::sqrt(1.0f + (2.0f * height / period) * (2.0f * height / period));
    float s = p.y - height * tri;
    float fs = std::floor(s / band);
    int idx = WrapIndex(static_cast<int>(fs), 4);
    float into = (s - fs * band) / slope;
    float toTop = (band - (s - fs * band)) / slope;
    ColourF out = colours[idx];
    // Thin white piping on both band edges.
    out = Over(out, Rgb(255, 255, 255), std::min(into, toTop) - 3.0f);
    return out;
}

ColourF Scales(Vec2 p) {
    const ColourF colours[4] = {Rgb(40, 190, 180), Rgb(70, 150, 230), Rgb(140, 110, 230),
                                Rgb(90, 210, 150)};
    // Mermaid scales: rows of circles 128 apart, each row 64 above the last and shifted by
    // half a circle; lower rows overlap the ones above them. 16 rows and 8 circles per row
    // fit the tile exactly.
    const float r = 64.0f, row = 64.0f, step = 128.0f;
    int top = static_cast<int>(std::floor(p.y / row)) + 2;
    ColourF out = colours[0];
    for (int j = top; j >= top - 3; --j) {
        float shift = WrapIndex(j, 2) == 1 ? step * 0.5f : 0.0f;
        float cy = j * row;
        float fi = std::floor((p.x - shift) / step + 0.5f);
        float cx = fi * step + shift;
        Vec2 q{p.x - cx, p.y - cy};
        float d = Length(q) - r;
        ColourF body = colours[WrapIndex(j, 4)];
        // Lighter towards the bottom of each scale, where the light catches it.
        float glow = Clamp01(-q.y / r);
        ColourF fill = Lighten(body, 0.05f + 0.35f * glow * glow);
        out = Outlined(out, fill, Shade(body, 0.7f), d, 4.0f);
    }
    return out;
}

ColourF Flowers(Vec2 p) {
    const ColourF bg = Rgb(200, 240, 170);
    const ColourF petals[4] = {Rgb(255, 120, 170), Rgb(255, 255, 255), Rgb(170, 120, 240),
                               Rgb(255, 160, 70)};
    const ColourF middle = Rgb(255, 214, 40), rim = Rgb(90, 150, 70);
    int which;
    CellPoint c = InStaggered(p, 128.0f, &which);
    int k = WrapIndex(c.i + 2 * c.j + which, 4);
    // Five round petals about a middle, each flower turned a little differently.
    Vec2 q = Rotate(c.local, 0.3f * k);
    float angle = std::atan2(q.y, q.x);
    float sector = 2.0f * kPi / 5.0f;
    float folded = angle - sector * std::round(angle / sector);
    float r = Length(q);
    Vec2 f{r * std::cos(folded), r * std::sin(folded)};
    float petal = SdCircle(f, {21.0f, 0.0f}, 16.0f);
    ColourF out = Outlined(bg, petals[k], rim, petal, 3.0f);
    out = Outlined(out, middle, Rgb(230, 150, 30), Length(q) - 12.0f, 3.0f);
    return Over(out, Lighten(middle, 0.6f), SdCircle(q, {-4.0f, 4.0f}, 3.5f));
}

}  // namespace

std::string_view PatternName(PatternKind kind) {
    switch (kind) {
        case PatternKind::Dots:
            return "dots";
        case PatternKind::Stripes:
            return "stripes";
        case PatternKind::Stars:
            return "stars";
        case PatternKind::Hearts:
            return "hearts";
        case PatternKind::Checks:
            return "checks";
        case PatternKind::Waves:
            return "waves";
        case PatternKind::Zigzags:
            return "zigzags";
        case PatternKind::Scales:
            return "scales";
        case PatternKind::Flowers:
            return "flowers";
    }
    return "unknown";
}

namespace {

// Each pattern's repeat follows from its lattice and its colour cycle, both stated where the
// pattern is drawn.
// Rows [firstRow, endRow) of the pattern (the rows below them made already).
void PatternRows(PatternKind kind, std::span<eng::Colour32> pixels, int first, int end) {
    switch (kind) {
        case PatternKind::Dots:
            return RenderRows(Dots, 512, 256, pixels, first, end);
        case PatternKind::Stripes:
            return RenderRows(Stripes, 512, 512, pixels, first, end);
        case PatternKind::Stars:
            return RenderRows(Stars, 512, 256, pixels, first, end);
        case PatternKind::Hearts:
            return RenderRows(Hearts, 256, 256, pixels, first, end);
        case PatternKind::Checks:
            return RenderRows(Checks, 128, 128, pixels, first, end);
        case PatternKind::Waves:
            return RenderRows(Waves, 256, 256, pixels, first, end);
        case PatternKind::Zigzags:
            return RenderRows(Zigzags, 128, 256, pixels, first, end);
        case PatternKind::Scales:
            return RenderRows(Scales, 128, 256, pixels, first, end);
        case PatternKind::Flowers:
            return RenderRows(Flowers, 512, 256, pixels, first, end);
    }
    if (first == 0) {
        eng::Log::Warning("unknown pattern kind " + std::to_string(static_cast<int>(kind)) +
                          ", drawing dots instead");
    }
    RenderRows(Dots, 512, 256, pixels, first, end);
}

std::vector<eng::Colour32> PatternPixels(PatternKind kind) {
    std::vector<eng::Colour32> pixels(static_cast<size_t>(kN) * kN);
    PatternRows(kind, pixels, 0, kN);
    return pixels;
}

}  // namespace

eng::TexturePtr MakePattern(PatternKind kind) {
    auto texture = std::make_shared<eng::Texture>(kN, kN, PatternPixels(kind));
    texture->SetName("pattern " + std::string(PatternName(kind)));
    return texture;
}

eng::TexturePtr PatternInBands(PatternKind kind) {
    auto texture = eng::Texture::MadeInBands(
        kN, kN, kPatternBandRows, [kind](std::span<eng::Colour32> pixels, int first, int end) {
            PatternRows(kind, pixels, first, end);
        });
    texture->SetName("pattern " + std::string(PatternName(kind)));
    return texture;
}

// Shared while a scene holds it; its pixels are made when a child first paints with it.
eng::TexturePtr PatternTexture(PatternKind kind) {
    static std::map<PatternKind, std::weak_ptr<eng::Texture>> cache;
    std::weak_ptr<eng::Texture>& slot = cache[kind];
    eng::TexturePtr texture = slot.lock();
    if (!texture) {
        texture = eng::Texture::MadeOnFirstUse(kN, kN, [kind] { return PatternPixels(kind); });
        texture->SetName("pattern " + std::string(PatternName(kind)));
        slot = texture;
    }
    return texture;
}

std::vector<eng::TexturePtr> PatternTextures() {
    std::vector<eng::TexturePtr> out;
    for (PatternKind kind : kAllPatterns) out.push_back(PatternTexture(kind));
    return out;
}

}  // namespace Content::Art
