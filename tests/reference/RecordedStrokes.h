#pragma once
// Recorded brush strokes on the piece canvas (the pointer's world position, frame by frame)
// and the replay of a brush call per frame, the same for the reference and the game's canvas.
// Shared by the identity tests and the benchmark.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "game/canvas/BrushCanvas.h"
#include "tests/reference/ReferenceCanvas.h"

namespace PaintTest {

inline constexpr int kPieceSide = 1024;

// A child's drag: the world position under the pointer in each frame of one press.
using Stroke = std::vector<Paint::Vec2>;

struct Recording {
    std::string name;
    std::vector<Stroke> strokes;
};

// The piece canvas at the world origin, scale 1: 100 pixels per world unit.
inline Paint::BrushCanvas::Placement PiecePlacement() {
    return {eng::Affine2{}, float(kPieceSide), float(kPieceSide), kPieceSide / 100.0f, 1.0f};
}

inline Paint::Vec2 WorldAtPixel(float x, float y) {
    return {(x - kPieceSide * 0.5f) / 100.0f, (y - kPieceSide * 0.5f) / 100.0f};
}

// A slow wavy drag, about 3 pixels per frame: one stamp per frame at a whole pixel.
inline Recording SlowDrag() {
    Stroke s;
    for (int f = 0; f < 160; ++f) {
        s.push_back(WorldAtPixel(300 + 2.7f * f, 420 + 70 * std::sin(f / 17.0f)));
    }
    return {"SlowDrag", {s}};
}

// A fast swipe, about 140 pixels per frame, from beyond the top-left corner to beyond the
// bottom-right one: long lines of stamps with fractional centres, crossing every edge.
inline Recording FastSwipe() {
    Stroke s;
    for (int f = 0; f <= 10; ++f) {
        s.push_back(WorldAtPixel(-70 + 118.3f * f, 1080 - 111.7f * f + 25 * std::sin(f * 1.3f)));
    }
    return {"FastSwipe", {s}};
}

// Many short taps (one or two frames), a third of them hugging an edge or a corner; one
// drag runs into pixel (0, 0), and one stamps across the right edge onto the next row.
inline Recording ShortTaps() {
    Recording r{"ShortTaps", {}};
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    const float edges[] = {0, 1, 3, 1020, 1023, 1024};
    for (int tap = 0; tap < 60; ++tap) {
        float x = next(kPieceSide + 60) - 30, y = next(kPieceSide + 60) - 30;
        if (tap % 3 == 0) (tap % 2 ? x : y) = edges[tap % 6];
        Stroke s{WorldAtPixel(x, y)};
        if (tap % 2 == 1) s.push_back(WorldAtPixel(x + next(30) - 15, y + next(30) - 15));
        r.strokes.push_back(s);
    }
    r.strokes.push_back({WorldAtPixel(40, 25), WorldAtPixel(12, 6), WorldAtPixel(0, 0),
                         WorldAtPixel(16, 9), WorldAtPixel(31, 2)});
    r.strokes.push_back({WorldAtPixel(1004, 600), WorldAtPixel(1021, 611), WorldAtPixel(1030, 640),
                         WorldAtPixel(1012, 655)});
    return r;
}

inline std::vector<Recording> AllRecordings() {
    return {SlowDrag(), FastSwipe(), ShortTaps()};
}

inline int FrameCount(const Recording& r) {
    int n = 0;
    for (const auto& s : r.strokes) n += static_cast<int>(s.size());
    return n;
}

// A grain texture whose every channel, alpha included, varies from pixel to pixel.
inline eng::TexturePtr MakeGrain(int side = kPieceSide, std::uint32_t seed = 7) {
    std::vector<Paint::Colour32> px(static_cast<size_t>(side) * side);
    for (auto& p : px) {
        seed = seed * 1103515245u + 12345u;
        p = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
             static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 3)};
    }
    auto t = std::make_shared<eng::Texture>(side, side, std::move(px));
    t->SetName("grain");
    return t;
}

// A striped, colourful pattern with varying alpha.
inline eng::TexturePtr MakePattern(int side = kPieceSide) {
    std::vector<Paint::Colour32> px(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            px[static_cast<size_t>(x + y * side)] = {
                static_cast<std::uint8_t>((x * 7 + y) & 255),
                static_cast<std::uint8_t>((x ^ y) & 255),
                static_cast<std::uint8_t>(((x + y) / 9) * 40 & 255),
                static_cast<std::uint8_t>(128 + ((x / 5) & 127))};
        }
    }
    auto t = std::make_shared<eng::Texture>(side, side, std::move(px));
    t->SetName("pattern");
    return t;
}

// One brush call per frame, as the piece canvas makes them.
inline void Replay(ReferenceCanvas& canvas, const Recording& r, int width, Paint::Colour32 pen) {
    const auto place = PiecePlacement();
    for (const Stroke& s : r.strokes) {
        Paint::Vec2 previous{0, 0};
        for (Paint::Vec2 world : s) {
            Paint::Vec2 pixel = ReferenceCanvas::WorldToPixelCoordinates(
                world, place.worldToLocal, place.spriteWidth, place.spriteHeight, place.boundsWidth,
                place.scaleX);
            canvas.PenBrush(pixel, previous, width, pen);
        }
    }
}

// What a replay through the game's canvas did, summed over its brush calls.
struct ReplayTotals {
    Paint::BrushCanvas::CallStats sum;   // sum.changed is the union of the calls' rectangles
    std::int64_t changedRectPixels = 0;  // the calls' rectangles, area summed
    int calls = 0;
};

// The same through the game's canvas.
inline ReplayTotals Replay(Paint::BrushCanvas& canvas, const Recording& r, int width,
                           Paint::Colour32 pen) {
    const auto place = PiecePlacement();
    ReplayTotals totals;
    for (const Stroke& s : r.strokes) {
        Paint::Vec2 previous{0, 0};
        for (Paint::Vec2 world : s) {
            Paint::Vec2 pixel = Paint::BrushCanvas::WorldToPixelCoordinates(world, place);
            Paint::ColourF colour = Paint::ToColourF(pen);
            if (previous == Paint::Vec2{0, 0}) {
                canvas.MarkPixelsToColour(pixel, width, colour);
            } else {
                canvas.ColourBetween(previous, pixel, width, colour);
            }
            const auto call = canvas.ApplyMarkedPixelChanges();
            auto& sum = totals.sum;
            sum.changed = sum.changed.Union(call.changed);
            sum.pixelsWritten += call.pixelsWritten;
            sum.toolPixelsRead += call.toolPixelsRead;
            sum.stamps += call.stamps;
            sum.stampsSampled += call.stampsSampled;
            totals.changedRectPixels += static_cast<std::int64_t>(call.changed.w) * call.changed.h;
            ++totals.calls;
            previous = pixel;
        }
    }
    return totals;
}

}  // namespace PaintTest
