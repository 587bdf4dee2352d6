#include "content/art/BrushArt.h"

#include <cmath>

#include "content/art/Sketch.h"

namespace Content::Art {

namespace {

const ColourF kLine = Rgb(52, 40, 62);
constexpr float kLineWidth = 3.5f;

eng::TexturePtr DrawPaintBrush() {
    Sketch s(kPaintBrushSize, kPaintBrushSize);
    const Vec2 tip{kPaintBrushTip.x * kPaintBrushSize, kPaintBrushTip.y * kPaintBrushSize};
    const float kDiagonal = 0.70710678f;
    // Along the brush: y from the tip toward the handle's end, x across it.
    auto local = [&](Vec2 p) {
        const Vec2 q{p.x - tip.x, p.y - tip.y};
        return Vec2{(q.x - q.y) * kDiagonal, (q.x + q.y) * kDiagonal};
    };
    auto bristles = [&](Vec2 p) {
        const Vec2 q = local(p);
        return SmoothUnion(SdEllipse(q, {0, 24}, {11, 19}), SdSegment(q, {0, 3}, {0, 20}, 3.5f),
                           8);
    };
    auto ferrule = [&](Vec2 p) { return SdRoundBox(local(p), {0, 48}, {10, 9}, 2.5f); };
    auto handle = [&](Vec2 p) {
        const Vec2 q = local(p);
        return std::min(SdSegment(q, {0, 58}, {0, 138}, 6.5f), SdCircle(q, {0, 140}, 8));
    };
    auto whole = [&](Vec2 p) { return std::min({bristles(p), ferrule(p), handle(p)}); };

    s.Fill([&](Vec2 p) { return whole(p) - kLineWidth; }, kLine);
    const ColourF red = Rgb(226, 72, 64), silver = Rgb(196, 204, 214), paint = Rgb(64, 132, 232);
    s.Fill(handle, [&](Vec2 p) {
        const float x = local(p).x;
        return Shade(red, 1.05f - 0.25f * Clamp01((x + 6.5f) / 13.0f));
    });
    s.Fill(ferrule, [&](Vec2 p) {
        const float x = local(p).x;
        return Shade(silver, 1.1f - 0.35f * Clamp01((x + 10.0f) / 20.0f));
    });
    s.Fill(bristles, [&](Vec2 p) {
        // Wet paint toward the tip, the bristles' own cream colour toward the ferrule.
        const float y = local(p).y;
        return Mix(paint, Rgb(240, 222, 180), SmoothStep(22, 38, y));
    });
    // The band where ferrule meets handle, and a shine down the handle and the tip.
    s.Fill([&](Vec2 p) { return std::max(std::fabs(local(p).y - 57.0f) - 1.2f, handle(p)); },
           kLine);
    s.FillInside([&](Vec2 p) { return SdSegment(local(p), {-3, 66}, {-3, 130}, 1.8f); },
                 Rgb(255, 255, 255, 130));
    s.FillInside([&](Vec2 p) { return SdEllipse(local(p), {-4, 22}, {2.5f, 7}); },
                 Rgb(255, 255, 255, 150));
    return s.ToTexture("paint brush");
}

}  // namespace

eng::TexturePtr PaintBrush() {
    static eng::TexturePtr texture = DrawPaintBrush();
    return texture;
}

}  // namespace Content::Art
