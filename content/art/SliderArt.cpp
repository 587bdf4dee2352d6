/*
 * Draws the groove strip, end caps and knob of a slider and keeps each texture in a static map.
 * The public functions first replace sizes out of range, then look up by size and colour, and draw
 * on a miss. Strip and caps share PaintGroove, so with equal heights and colour their outline,
 * shading and shine line up where they meet. The maps hold owning pointers, so a texture stays
 * alive after its users let go.
 */
#include "content/art/SliderArt.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "content/art/Sketch.h"
#include "engine/core/Log.h"

namespace Content::Art {

namespace {

using eng::Colour32;

const ColourF kLine = Rgb(52, 40, 62);
constexpr float kOutline = 3.5f;
constexpr int kStripWidth = 8;

// Packs red, green and blue into the low 24 bits: 1, 2, 3 gives 0x030201.
std::uint32_t Key(Colour32 c) {
    return c.r | (c.g << 8) | (c.b << 16);
}

// Paints the groove given its shape: a dark outline, the colour lighter toward the top,
// and a shine line along the top inside.
template <class Sdf>
void PaintGroove(Sketch& s, Sdf groove, float grooveHeight, ColourF colour) {
    // The groove is centred in the box: 28 in 80 leaves 26 pixels below it.
    const float bottom = (s.Height() - grooveHeight) * 0.5f;
    // Shrunk by the outline's width, because FillOutlined grows it by the same amount; the
    // outline's outer edge then falls exactly on the groove's edge.
    auto inner = [&](Vec2 p) { return groove(p) + kOutline; };
    s.FillOutlined(
        inner,
        [&](Vec2 p) {
            return Mix(Shade(colour, 0.82f), Lighten(colour, 0.2f),
                       Clamp01((p.y - bottom) / grooveHeight));
        },
        kLine, kOutline);
    const float shineY = bottom + grooveHeight - kOutline - 5.0f;
    s.FillInside([&](Vec2 p) { return std::max(std::fabs(p.y - shineY) - 1.5f, inner(p) + 4.0f); },
                 Rgb(255, 255, 255, 120));
}

// The distance depends on y alone, so all columns are the same and the strip can be stretched
// sideways without a visible change.
eng::TexturePtr DrawStrip(int grooveHeight, int boxHeight, ColourF colour) {
    Sketch s(kStripWidth, boxHeight);
    const float mid = boxHeight * 0.5f, half = grooveHeight * 0.5f;
    PaintGroove(
        s, [&](Vec2 p) { return std::fabs(p.y - mid) - half; }, grooveHeight, colour);
    return s.ToTexture("slider strip");
}

eng::TexturePtr DrawCap(SliderEnd end, int grooveHeight, int boxHeight, ColourF colour) {
    Sketch s(grooveHeight, boxHeight);
    const float half = grooveHeight * 0.5f;
    // The texture is as wide as the groove is tall, so half of a cap is round and half straight:
    // at 28, a left cap curves over x 0..14 and runs level from there.
    const Vec2 centre{half, boxHeight * 0.5f};
    // A capsule whose far end lies well off the texture, so the open side matches the strip.
    const Vec2 far = centre + Vec2{end == SliderEnd::Left ? 1000.0f : -1000.0f, 0};
    PaintGroove(
        s, [&](Vec2 p) { return SdSegment(p, centre, far, half); }, grooveHeight, colour);
    return s.ToTexture(end == SliderEnd::Left ? "slider left cap" : "slider right cap");
}

eng::TexturePtr DrawKnob(int size, ColourF colour) {
    Sketch s(size, size);
    // Size 80 gives r 34 and a centre at (40, 42): the rim reaches up to y 76 and the shadow, 4
    // lower and 1 larger, down to y 3, so both fit the texture.
    const float r = size * 0.5f - 6.0f;
    const Vec2 centre{size * 0.5f, size * 0.5f + 2.0f};
    s.Fill([&](Vec2 p) { return SdCircle(p, centre - Vec2{0, 4}, r + 1.0f); }, Rgb(60, 40, 80, 45));
    s.FillOutlined([&](Vec2 p) { return SdCircle(p, centre, r - 4.0f); },
                   [&](Vec2 p) {
                       return Mix(Rgb(226, 220, 236), Rgb(255, 255, 255),
                                  Clamp01((p.y - centre.y + r) / (2 * r)));
                   },
                   kLine, 4.0f);
    s.FillOutlined([&](Vec2 p) { return SdCircle(p, centre, r * 0.42f); },
                   [&](Vec2 p) {
                       return Mix(Shade(colour, 0.85f), Lighten(colour, 0.2f),
                                  Clamp01((p.y - centre.y + r * 0.42f) / (r * 0.84f)));
                   },
                   Shade(colour, 0.6f), 2.5f);
    s.FillInside(
        [&](Vec2 p) {
            // The circle keeps the gloss 2 pixels inside the pale face; FillInside alone would let
            // it spill onto the dark rim, which is painted too.
            return std::max(
                SdEllipse(p, centre + Vec2{-r * 0.25f, r * 0.5f}, {r * 0.38f, r * 0.2f}),
                SdCircle(p, centre, r - 6.0f));
        },
        Rgb(255, 255, 255, 150));
    return s.ToTexture("slider knob");
}

// Sizes out of range are named once and replaced, so a typo in a scene cannot ask for a
// huge texture.
bool SizesOk(int grooveHeight, int boxHeight) {
    // A box at least as tall as its groove keeps the bottom in PaintGroove from going negative.
    if (grooveHeight >= 12 && grooveHeight <= 256 && boxHeight >= grooveHeight &&
        boxHeight <= 512) {
        return true;
    }
    eng::Log::Warning("slider groove " + std::to_string(grooveHeight) + " in a box of " +
                      std::to_string(boxHeight) +
                      " is out of range (groove 12..256, box groove..512); drawing 28 in 80");
    return false;
}

}  // namespace

eng::TexturePtr SliderStrip(int grooveHeight, int boxHeight, Colour32 colour) {
    // Both sizes are replaced even if one was in range, and before the key is built, so bad sizes
    // share the 28 in 80 entry.
    if (!SizesOk(grooveHeight, boxHeight)) grooveHeight = 28, boxHeight = 80;
    static std::map<std::tuple<int, int, std::uint32_t>, eng::TexturePtr> cache;
    eng::TexturePtr& slot = cache[{grooveHeight, boxHeight, Key(colour)}];
    // A new key starts as a null pointer, which is what triggers the drawing; slot refers into the
    // map, so the assignment stores it.
    if (!slot) slot = DrawStrip(grooveHeight, boxHeight, eng::ToColourF(colour));
    return slot;
}

eng::TexturePtr SliderCap(SliderEnd end, int grooveHeight, int boxHeight, Colour32 colour) {
    if (!SizesOk(grooveHeight, boxHeight)) grooveHeight = 28, boxHeight = 80;
    static std::map<std::tuple<int, int, int, std::uint32_t>, eng::TexturePtr> cache;
    eng::TexturePtr& slot = cache[{static_cast<int>(end), grooveHeight, boxHeight, Key(colour)}];
    if (!slot) slot = DrawCap(end, grooveHeight, boxHeight, eng::ToColourF(colour));
    return slot;
}

eng::TexturePtr SliderKnob(int size, Colour32 colour) {
    // At the lower limit of 24, r in DrawKnob is 6 and the face still has a radius of 2; at 20 it
    // would be zero.
    if (size < 24 || size > 512) {
        eng::Log::Warning("slider knob size " + std::to_string(size) +
                          " is out of range 24..512; drawing 80");
        size = 80;
    }
    static std::map<std::pair<int, std::uint32_t>, eng::TexturePtr> cache;
    eng::TexturePtr& slot = cache[{size, Key(colour)}];
    if (!slot) slot = DrawKnob(size, eng::ToColourF(colour));
    return slot;
}

}  // namespace Content::Art
