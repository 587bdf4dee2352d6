/*
 * Draws the crayon, pencil, glitter, paint, pattern and eraser pictures from signed distance
 * shapes and hands them out as shared textures. The drawing functions paint in layers: first the
 * joined silhouette grown by the line width, then the parts over it, then trim and shine, so the
 * order of the fills decides what is seen. The four coloured kinds are looked up by colour in a
 * static cache and drawn in bands of rows; pattern chips and the eraser are drawn whole on first
 * request. A chip also reads a pattern texture that is kept here by weak pointer, so a caller
 * preparing one must hold it until the chip is drawn.
 */
#include "content/art/SwatchPictures.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "content/art/Grains.h"
#include "content/art/Sketch.h"

namespace Content::Art {

namespace {

using eng::Colour32;

const ColourF kLine = Rgb(52, 40, 62);
// Distances are negative inside a shape, so subtracting this from one grows the shape by 4 pixels.
// The dark fill made that way lies under the parts and shows as a rim.
constexpr float kLineWidth = 4.0f;
const ColourF kShine = Rgb(255, 255, 255, 150);

// Packs the channels into one map key, red in the lowest byte: {255, 128, 0, 255} gives
// 0xFF0080FF. Alpha is widened before its shift because 128 or more moved up by 24 would run into
// the sign bit of an int.
std::uint32_t Key(Colour32 c) {
    return c.r | (c.g << 8) | (c.b << 16) | (static_cast<std::uint32_t>(c.a) << 24);
}

// A round body lit from the left: brighter left of centre, darker towards the right edge.
ColourF Cylinder(ColourF base, float x, float centre, float halfWidth) {
    // s goes from -1 at the left edge to 1 at the right, clamped so that points beyond the edge
    // keep the edge's shade.
    float s = Clamp01((x - centre) / halfWidth * 0.5f + 0.5f) * 2.0f - 1.0f;
    // The factor is 0.92 at the left edge, 1.08 in the centre and 0.68 at the right, with a peak
    // of about 1.10 near s = -0.4. It can pass 1, hence the clamps below; the max keeps rounding
    // from handing sqrt a negative number.
    float light = 0.80f + 0.28f * std::sqrt(std::max(0.0f, 1.0f - s * s)) - 0.12f * s;
    return {Clamp01(base.r * light), Clamp01(base.g * light), Clamp01(base.b * light), base.a};
}

// A four-pointed twinkle.
float SdTwinkle(Vec2 p, Vec2 c, float r) {
    // The absolute values fold the point into one quadrant, so the polygon below describes a
    // single quarter of the star.
    Vec2 q{std::fabs(p.x - c.x), std::fabs(p.y - c.y)};
    // The 0.22 sets how pinched the star is: with r = 13 the notch between two points lies 2.86
    // from both axes.
    const Vec2 v[] = {{0, r}, {r * 0.22f, r * 0.22f}, {r, 0}, {0, 0}};
    return SdPolygon(q, v);
}

// Draws the rows from first up to, but not including, end. The shapes use coordinates of the whole
// picture with y growing upwards, so separately drawn bands fit together as long as no shape
// depends on the row range.
Sketch DrawCrayon(ColourF colour, int first, int end) {
    Sketch s(kSwatchWidth, kSwatchHeight, first, end);
    auto body = [](Vec2 p) { return SdRoundBox(p, {64, 62}, {30, 52}, 10); };
    // A blunt cone of wax, a little worn at the point.
    const Vec2 cone[] = {{34, 106}, {94, 106}, {72, 145}, {56, 145}};
    // Taking 2 off the distance grows the cone by 2 pixels and rounds its corners, which gives the
    // worn point.
    auto tip = [&](Vec2 p) { return SdPolygon(p, cone) - 2.0f; };
    // The smaller of two distances joins the shapes, so the outline goes round body and tip
    // together and no dark line is drawn between them.
    auto all = [&](Vec2 p) { return std::min(body(p), tip(p)); };
    s.Fill([&](Vec2 p) { return all(p) - kLineWidth; }, kLine);
    s.Fill(tip, [&](Vec2 p) { return Cylinder(Lighten(colour, 0.08f), p.x, 64, 24); });
    // Painted after the tip, because the two overlap between about y = 104 and 114 and the body's
    // edge has to be the one that shows.
    s.Fill(body, [&](Vec2 p) { return Cylinder(colour, p.x, 64, 30); });
    // The paper wrapper: a darker band with zigzag trim and a light label.
    ColourF wrap = Shade(colour, 0.78f);
    s.Fill(
        [](Vec2 p) {
            return SdRoundBox(p, {64, 62}, {30, 30}, 0);
        },
        [&](Vec2 p) { return Cylinder(wrap, p.x, 64, 30); });
    auto zigzag = [](Vec2 p, float y) {
        float t = std::fabs(std::fmod(p.x + 200.0f, 12.0f) - 6.0f);
        return std::fabs(p.y - y - t * 0.6f) - 1.6f;
    };
    // The larger of two distances keeps just the overlap, which cuts the zigzag off at the sides
    // of the body.
    s.FillInside([&](Vec2 p) { return std::max(zigzag(p, 84), body(p)); }, Shade(colour, 0.45f));
    s.FillInside([&](Vec2 p) { return std::max(zigzag(p, 36), body(p)); }, Shade(colour, 0.45f));
    s.FillInside([](Vec2 p) { return SdEllipse(p, {64, 62}, {17, 11}); }, Rgb(255, 252, 240, 235));
    s.FillInside([](Vec2 p) { return SdStar5(p, {64, 61}, 8, 0.45f); }, colour);
    // Shine down the left side of body and tip.
    s.FillInside([](Vec2 p) { return SdSegment(p, {46, 18}, {46, 104}, 3.5f); }, kShine);
    s.FillInside([](Vec2 p) { return SdSegment(p, {52, 114}, {58, 136}, 3.0f); }, kShine);
    return s;
}

// The parts overlap where they join, and each joint is hidden by what is painted later: the body
// covers the base of the wood, then the ferrule covers the lower end of the body and the top of
// the eraser.
Sketch DrawPencil(ColourF colour, int first, int end) {
    Sketch s(kSwatchWidth, kSwatchHeight, first, end);
    const ColourF wood = Rgb(244, 206, 150), metal = Rgb(196, 202, 214),
                  rubber = Rgb(255, 146, 168);
    auto body = [](Vec2 p) { return SdRoundBox(p, {64, 68}, {24, 42}, 2); };
    const Vec2 cone[] = {{40, 108}, {88, 108}, {66, 150}, {62, 150}};
    auto sharpened = [&](Vec2 p) { return SdPolygon(p, cone); };
    auto ferrule = [](Vec2 p) { return SdRoundBox(p, {64, 24}, {25, 8}, 2); };
    auto eraser = [](Vec2 p) { return SdRoundBox(p, {64, 12}, {23, 9}, 7); };
    auto all = [&](Vec2 p) {
        return std::min(std::min(body(p), sharpened(p)), std::min(ferrule(p), eraser(p)));
    };
    s.Fill([&](Vec2 p) { return all(p) - kLineWidth; }, kLine);
    s.Fill(eraser, [&](Vec2 p) { return Cylinder(rubber, p.x, 64, 23); });
    s.Fill(sharpened, [&](Vec2 p) { return Cylinder(wood, p.x, 64, 24); });
    // The coloured lead at the point.
    s.FillInside([&](Vec2 p) { return std::max(132.0f - p.y, sharpened(p)); }, colour);
    // Three facets of a hexagonal pencil: light, true colour, shade.
    s.Fill(body, [&](Vec2 p) {
        // The facets split the 48 pixel wide body into thirds of 16, at x = 56 and x = 72. The two
        // ridge lines drawn next use the same positions and must move with them.
        if (p.x < 56.0f) return Lighten(colour, 0.22f);
        if (p.x < 72.0f) return colour;
        return Shade(colour, 0.78f);
    });
    s.FillInside([&](Vec2 p) { return std::max(std::fabs(p.x - 56.0f) - 0.8f, body(p)); },
                 Shade(colour, 0.7f));
    s.FillInside([&](Vec2 p) { return std::max(std::fabs(p.x - 72.0f) - 0.8f, body(p)); },
                 Shade(colour, 0.6f));
    s.Fill(ferrule, [&](Vec2 p) {
        ColourF c = Cylinder(metal, p.x, 64, 25);
        // Dark grooves 1.6 pixels thick every 5 pixels of height, centred on y = 17.5, 22.5 and
        // 27.5 within the ferrule.
        return std::fabs(std::fmod(p.y, 5.0f) - 2.5f) < 0.8f ? Shade(c, 0.8f) : c;
    });
    s.FillInside([](Vec2 p) { return SdSegment(p, {47, 36}, {47, 104}, 3.0f); }, kShine);
    s.FillInside([](Vec2 p) { return SdSegment(p, {52, 114}, {58, 130}, 2.5f); }, kShine);
    return s;
}

Sketch DrawGlitterTube(Colour32 tint, int first, int end) {
    Sketch s(kSwatchWidth, kSwatchHeight, first, end);
    const eng::Texture& glitter = *GlitterTexture();
    ColourF colour = eng::ToColourF(tint);
    const ColourF metal = Rgb(196, 202, 214), cap = Rgb(250, 250, 255);
    auto tube = [](Vec2 p) { return SdRoundBox(p, {64, 64}, {30, 44}, 14); };
    const Vec2 neck[] = {{36, 100}, {92, 100}, {76, 120}, {52, 120}};
    auto shoulder = [&](Vec2 p) { return SdPolygon(p, neck); };
    auto lid = [](Vec2 p) { return SdRoundBox(p, {64, 132}, {14, 16}, 5); };
    auto crimp = [](Vec2 p) { return SdRoundBox(p, {64, 18}, {34, 7}, 2); };
    auto all = [&](Vec2 p) {
        return std::min(std::min(tube(p), shoulder(p)), std::min(lid(p), crimp(p)));
    };
    s.Fill([&](Vec2 p) { return all(p) - kLineWidth; }, kLine);
    // Shared by tube and shoulder. Because the sample depends on the position in the picture and
    // not on the part, the glitter runs on across the joint between them.
    auto sparkle = [&](Vec2 p) {
        // Steps 1.5 texels a pixel, which makes the grains smaller than in the texture, and wraps
        // round at its edges.
        Colour32 g = glitter.GetPixel(static_cast<int>(p.x * 1.5f) % glitter.Width(),
                                      static_cast<int>(p.y * 1.5f) % glitter.Height());
        // The red channel serves as brightness, from 0.35 for 0 to 1.20 for 255. Above a red of
        // 195 k passes 1 and the excess is added to all three channels, so bright grains turn
        // whitish: a channel of 0.5 becomes 0.8 at full brightness and 0.175 at none.
        float k = 0.35f + 0.85f * g.r / 255.0f;
        return ColourF{Clamp01(colour.r * k + (k > 1.0f ? k - 1.0f : 0.0f)),
                       Clamp01(colour.g * k + (k > 1.0f ? k - 1.0f : 0.0f)),
                       Clamp01(colour.b * k + (k > 1.0f ? k - 1.0f : 0.0f)), 1.0f};
    };
    s.Fill(tube, sparkle);
    s.Fill(shoulder, sparkle);
    s.FillInside([](Vec2 p) { return SdSegment(p, {44, 30}, {44, 100}, 3.5f); }, kShine);
    s.Fill(lid, [&](Vec2 p) {
        ColourF c = Cylinder(cap, p.x, 64, 14);
        // Vertical ridges on the lid, 6 pixels apart; the 100 shifts the pattern and keeps fmod's
        // argument positive.
        return std::fabs(std::fmod(p.x + 100.0f, 6.0f) - 3.0f) < 0.8f ? Shade(c, 0.85f) : c;
    });
    s.Fill(crimp, [&](Vec2 p) {
        ColourF c = Cylinder(metal, p.x, 64, 34);
        return std::fabs(std::fmod(p.x + 100.0f, 6.0f) - 3.0f) < 0.8f ? Shade(c, 0.8f) : c;
    });
    // Twinkles around the cap.
    const Vec2 stars[] = {{106, 134}, {112, 108}, {22, 128}};
    // Matched to the stars by index, so both lists need the same length as the loop count.
    const float sizes[] = {13, 7, 9};
    for (int i = 0; i < 3; ++i) {
        s.FillOutlined([&](Vec2 p) { return SdTwinkle(p, stars[i], sizes[i]); },
                       Lighten(colour, 0.55f), kLine, 2.5f);
    }
    return s;
}

Sketch DrawPaintBlob(ColourF colour, int first, int end) {
    Sketch s(kSwatchWidth, kSwatchHeight, first, end);
    auto blob = [](Vec2 p) {
        float d = SdCircle(p, {64, 86}, 44);
        // The last argument widens the blend between the two shapes, so drips and bulges flow out
        // of the main circle with soft necks. The parts are added one at a time, and each is
        // blended with everything joined so far.
        d = SmoothUnion(d, SdCircle(p, {28, 56}, 15), 14);
        d = SmoothUnion(d, SdCircle(p, {104, 64}, 12), 12);
        d = SmoothUnion(d, SdSegment(p, {82, 50}, {82, 26}, 10), 12);
        d = SmoothUnion(d, SdSegment(p, {50, 52}, {50, 38}, 8), 10);
        d = SmoothUnion(d, SdCircle(p, {34, 124}, 11), 12);
        return d;
    };
    s.Fill([&](Vec2 p) { return blob(p) - kLineWidth; }, kLine);
    s.Fill(blob, colour);
    // Rounded, wet paint: shadow low on the right, a big soft shine and a small sharp one.
    s.FillInside(
        [&](Vec2 p) {
            // Keeps the part of the blob outside the circle. That circle sits 6 left of and 8
            // above the main one, which leaves a crescent at the lower right and also darkens the
            // drips.
            return std::max(-SdCircle(p, {58, 94}, 46), blob(p));
        },
        Rgb(0, 0, 0, 45));
    s.FillInside([](Vec2 p) { return SdEllipse(p, {46, 104}, {15, 10}); }, Rgb(255, 255, 255, 140));
    s.FillInside([](Vec2 p) { return SdCircle(p, {68, 116}, 5); }, Rgb(255, 255, 255, 200));
    s.FillInside([](Vec2 p) { return SdCircle(p, {30, 60}, 4); }, Rgb(255, 255, 255, 150));
    // A separate drop underneath.
    auto drop = [](Vec2 p) { return SdCircle(p, {106, 22}, 9); };
    // The drop does not touch the blob and is not in its silhouette, so it brings its own outline.
    s.FillOutlined(drop, colour, kLine, kLineWidth);
    s.FillInside([](Vec2 p) { return SdCircle(p, {103, 25}, 2.5f); }, Rgb(255, 255, 255, 180));
    return s;
}

// The chips' own patterns while anything holds them (a loading page making one ahead).
std::map<PatternKind, std::weak_ptr<eng::Texture>>& ChipPatterns() {
    // Entries stay in the map after their texture has gone; PatternForSwatch treats such an
    // expired entry like a new one.
    static std::map<PatternKind, std::weak_ptr<eng::Texture>> patterns;
    return patterns;
}

// Draws the whole chip at once, unlike the coloured swatches, and reads the pattern's texels while
// doing so.
eng::TexturePtr DrawPatternChip(PatternKind kind) {
    Sketch s(kSwatchWidth, kSwatchHeight);
    // A pattern of its own, so that the shared one is made only when painted with.
    const eng::TexturePtr made = PatternForSwatch(kind);
    // This reference is valid while made lives. ChipPatterns holds a weak pointer, so made may be
    // the one owner of the texture during the drawing.
    const eng::Texture& pattern = *made;
    auto chip = [](Vec2 p) { return SdRoundBox(p, {64, 80}, {54, 54}, 22); };
    s.Fill([&](Vec2 p) { return chip(p) - kLineWidth; }, kLine);
    // The chip shows about two motifs across, averaged over 2 x 2 texels.
    s.Fill(chip, [&](Vec2 p) {
        float r = 0, g = 0, b = 0;
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                // At 2.4 texels a pixel the 108 pixel wide chip covers about 259 texels; the
                // remainder below wraps reads past the pattern's edge.
                int tx = static_cast<int>(p.x * 2.4f) + i, ty = static_cast<int>(p.y * 2.4f) + j;
                Colour32 c = pattern.GetPixel(tx % pattern.Width(), ty % pattern.Height());
                r += c.r, g += c.g, b += c.b;
            }
        }
        // 1020 is 4 samples times 255. Reds of 255, 255, 0 and 0 add up to 510 and give 0.5. The
        // result is opaque whatever the pattern's alpha.
        return ColourF{r / 1020.0f, g / 1020.0f, b / 1020.0f, 1.0f};
    });
    // Glossy top: a light arc inside the upper half.
    s.FillInside(
        [&](Vec2 p) {
            // Adding 6 shrinks the chip by that much, so the gloss stops short of the edge and
            // spans about y = 104 to 128.
            return std::max(SdEllipse(p, {60, 138}, {58, 34}), chip(p) + 6);
        },
        Rgb(255, 255, 255, 90));
    s.FillInside([](Vec2 p) { return SdSegment(p, {30, 116}, {44, 126}, 4); }, kShine);
    return s.ToTexture("pattern swatch");
}

eng::TexturePtr DrawEraser() {
    Sketch s(kSwatchWidth, kSwatchHeight);
    const ColourF pink = Rgb(255, 140, 165), blue = Rgb(70, 150, 235);
    const float tilt = 0.5f;
    Vec2 centre{64, 84};
    // Turns a picture point back into the eraser's own upright frame, with the origin in its
    // middle. The shapes below can then be written as if untilted, and since a rotation keeps
    // lengths, line widths stay true.
    auto local = [&](Vec2 p) { return Rotate(p - centre, -tilt); };
    auto block = [&](Vec2 p) { return SdRoundBox(local(p), {}, {30, 56}, 12); };
    s.Fill([&](Vec2 p) { return block(p) - kLineWidth; }, kLine);
    s.Fill(block, [&](Vec2 p) { return Cylinder(pink, local(p).x, 0, 30); });
    // The paper sleeve over the lower half, with a white stripe.
    s.Fill([&](Vec2 p) { return std::max(local(p).y - 6.0f, block(p)); },
           [&](Vec2 p) { return Cylinder(blue, local(p).x, 0, 30); });
    // The stripe covers local y from -27 to -17, inside the sleeve, and must follow the sleeve's
    // fill to be seen.
    s.Fill([&](Vec2 p) { return std::max(std::fabs(local(p).y + 22.0f) - 5.0f, block(p)); },
           Rgb(255, 255, 255));
    // Centred on the sleeve's upper edge at 6, so this line hides the change from blue to pink.
    s.Fill([&](Vec2 p) { return std::max(std::fabs(local(p).y - 6.0f) - 1.5f, block(p)); }, kLine);
    s.FillInside([&](Vec2 p) { return SdSegment(local(p), {-16, 14}, {-16, 46}, 4); }, kShine);
    s.FillInside(
        [&](Vec2 p) {
            return SdSegment(local(p), {-16, -44}, {-16, 0}, 4);
        },
        Rgb(255, 255, 255, 90));
    // Crumbs from rubbing out.
    const Vec2 crumbs[] = {{92, 18}, {106, 28}, {112, 14}};
    for (Vec2 c : crumbs) {
        s.FillOutlined([c](Vec2 p) { return SdCircle(p, c, 3.5f); }, pink, kLine, 2.0f);
    }
    return s.ToTexture("eraser swatch");
}

// One cache per kind of swatch, keyed by colour.
// A swatch picture drawn a band of rows at a time (Texture::MadeInBands), so that a loading
// page can make it ahead a few milliseconds a job; the first read makes whatever is left.
constexpr int kSwatchBandRows = 40;

// The bands may be drawn after the caller has returned, so draw has to hold its own copies of what
// it uses. The swatch functions below therefore capture the colour by value here, while the lambda
// they give to Cached runs at once and may capture by reference.
template <class Draw>
eng::TexturePtr InBands(Draw draw, const char* name) {
    return DrawnInBands(kSwatchWidth, kSwatchHeight, kSwatchBandRows, draw, name);
}

// Looks the colour up and calls draw when there is no picture yet. The lookup inserts an empty
// slot first; if draw throws or returns null, that slot stays empty and the next request tries
// again. Nothing removes entries, so finished pictures stay for the life of the cache.
template <class Draw>
eng::TexturePtr Cached(std::map<std::uint32_t, eng::TexturePtr>& cache, Colour32 colour,
                       Draw draw) {
    eng::TexturePtr& slot = cache[Key(colour)];
    if (!slot) slot = draw();
    return slot;
}

// Keeps the palette's order, so index i of the result belongs to entry i. With the cached swatch
// functions, entries of equal colour share one texture.
template <class Make>
std::vector<eng::TexturePtr> ForPalette(std::span<const NamedColour> palette, Make make) {
    std::vector<eng::TexturePtr> out;
    for (const NamedColour& c : palette) out.push_back(make(c.colour));
    return out;
}

}  // namespace

eng::TexturePtr CrayonSwatch(Colour32 colour) {
    // Each kind of swatch needs a map of its own: the key is the colour alone, and a crayon and a
    // pencil of the same colour would otherwise collide.
    static std::map<std::uint32_t, eng::TexturePtr> cache;
    return Cached(cache, colour, [&] {
        return InBands(
            [c = eng::ToColourF(colour)](int first, int end) { return DrawCrayon(c, first, end); },
            "crayon swatch");
    });
}

eng::TexturePtr PencilSwatch(Colour32 colour) {
    static std::map<std::uint32_t, eng::TexturePtr> cache;
    return Cached(cache, colour, [&] {
        return InBands(
            [c = eng::ToColourF(colour)](int first, int end) { return DrawPencil(c, first, end); },
            "pencil swatch");
    });
}

eng::TexturePtr GlitterSwatch(Colour32 colour) {
    static std::map<std::uint32_t, eng::TexturePtr> cache;
    return Cached(cache, colour, [&] {
        return InBands([colour](int first, int end) { return DrawGlitterTube(colour, first, end); },
                       "glitter swatch");
    });
}

eng::TexturePtr PaintSwatch(Colour32 colour) {
    static std::map<std::uint32_t, eng::TexturePtr> cache;
    return Cached(cache, colour, [&] {
        return InBands([c = eng::ToColourF(colour)](
                           int first, int end) { return DrawPaintBlob(c, first, end); },
                       "paint swatch");
    });
}

namespace {
std::map<std::uint32_t, eng::TexturePtr>& PatternChips() {
    static std::map<std::uint32_t, eng::TexturePtr> cache;
    return cache;
}
}  // namespace

// Reuses the colour cache by storing the kind in the red channel. The kind must fit in 8 bits, or
// two kinds would share a key, and PatternSwatchMade has to build the same key.
eng::TexturePtr PatternSwatch(PatternKind kind) {
    auto k = static_cast<std::uint8_t>(kind);
    return Cached(PatternChips(), {k, 0, 0, 0}, [&] { return DrawPatternChip(kind); });
}

// Uses find so that asking does not add an entry, and checks the pointer too, because Cached can
// leave an empty slot behind.
bool PatternSwatchMade(PatternKind kind) {
    const auto found = PatternChips().find(Key({static_cast<std::uint8_t>(kind), 0, 0, 0}));
    return found != PatternChips().end() && found->second;
}

// Returns the live pattern if someone still holds it, otherwise starts a new one and remembers it
// weakly. If the caller drops the result before calling PatternSwatch, the bands made so far are
// lost and the chip starts over.
eng::TexturePtr PatternForSwatch(PatternKind kind) {
    std::weak_ptr<eng::Texture>& slot = ChipPatterns()[kind];
    eng::TexturePtr pattern = slot.lock();
    if (!pattern) {
        pattern = PatternInBands(kind);
        slot = pattern;
    }
    return pattern;
}

// A single picture with no colour to choose, so a static set on the first call takes the place of
// a map.
eng::TexturePtr EraserSwatch() {
    static eng::TexturePtr texture = DrawEraser();
    return texture;
}

std::vector<eng::TexturePtr> CrayonSwatches() {
    return ForPalette(CrayonPalette(), CrayonSwatch);
}
std::vector<eng::TexturePtr> PencilSwatches() {
    return ForPalette(PencilPalette(), PencilSwatch);
}
std::vector<eng::TexturePtr> GlitterSwatches() {
    return ForPalette(GlitterPalette(), GlitterSwatch);
}
std::vector<eng::TexturePtr> PaintSwatches() {
    return ForPalette(BrushPalette(), PaintSwatch);
}

// Chips are not drawn in bands, so the first call draws each one that is still missing before it
// returns.
std::vector<eng::TexturePtr> PatternSwatches() {
    std::vector<eng::TexturePtr> out;
    for (PatternKind kind : kAllPatterns) out.push_back(PatternSwatch(kind));
    return out;
}

}  // namespace Content::Art
