/*
 * Draws the wand and its glow pixel by pixel on the first call and keeps each in a function-local
 * static, so later calls share one texture. Shapes are signed distances turned into coverage, and
 * Over stacks them from back to front, so the order of the layers decides what hides what. The
 * hidden page works differently: each call makes a new texture whose rows are filled band by band,
 * and the first band to run fetches the picture that the later ones reuse.
 */
#include "content/art/MagicArt.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtMath.h"
#include "content/art/Sdf.h"
#include "engine/gfx/Sampling.h"

namespace Content::Art {
namespace {

constexpr eng::ColourF kOutline{0.16f, 0.1f, 0.22f, 1};
constexpr eng::ColourF kGold{1.0f, 0.82f, 0.2f, 1};
constexpr eng::ColourF kWandDark{0.36f, 0.2f, 0.62f, 1};
constexpr eng::ColourF kWandTip{1, 1, 1, 1};

// `top` over `below`, straight alpha.
eng::ColourF Over(eng::ColourF top, eng::ColourF below) {
    // The result's alpha divides the weighted channels again, because colours here are not
    // premultiplied. With 0.5 over 0.5, a is 0.75, and the top colour weighs 0.5 / 0.75, two
    // thirds.
    const float a = top.a + below.a * (1 - top.a);
    // Two fully transparent colours would otherwise divide zero by zero.
    if (a <= 0) return {};
    auto ch = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {ch(top.r, below.r), ch(top.g, below.g), ch(top.b, below.b), a};
}

// Scales the alpha the colour already has instead of replacing it, so coverage and a layer's own
// opacity multiply.
eng::ColourF WithAlpha(eng::ColourF c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// A four-pointed twinkle: two thin crossed diamonds.
float SdTwinkle(Vec2 p, Vec2 centre, float radius) {
    // Folding by absolute value lets one quadrant's formula serve all four.
    const Vec2 q{std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)};
    const float thin = radius * 0.22f;
    const float a = q.x / thin + q.y / radius - 1;
    const float b = q.y / thin + q.x / radius - 1;
    // The smaller value joins the two diamonds, and multiplying by thin scales it to pixels across
    // the narrow sides. Past the long tips it grows only 0.22 per pixel, so the points fade out
    // softly.
    return std::min(a, b) * thin;
}

}  // namespace

const std::vector<eng::Colour32>& MagicPaintColours() {
    static const std::vector<eng::Colour32> colours = {{255, 214, 60, 255}, {255, 105, 180, 255},
                                                       {70, 220, 255, 255}, {120, 230, 90, 255},
                                                       {255, 150, 50, 255}, {255, 255, 255, 255}};
    return colours;
}

eng::TexturePtr MagicWand() {
    // The lambda runs once, even if several threads make the first call together.
    static const eng::TexturePtr wand = [] {
        const int s = kMagicWandSize;
        auto t = std::make_shared<eng::Texture>(s, s);
        const Vec2 handleEnd{s * 0.18f, s * 0.16f}, tip{s * 0.62f, s * 0.6f};
        const Vec2 star{s * 0.66f, s * 0.66f};
        const Vec2 twinkles[] = {
            {s * 0.3f, s * 0.78f}, {s * 0.88f, s * 0.36f}, {s * 0.86f, s * 0.9f}};
        const float twinkleSizes[] = {s * 0.09f, s * 0.075f, s * 0.06f};
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                eng::ColourF c{};
                const float stick = SdSegment(p, handleEnd, tip, s * 0.045f);
                // Taking 3 off the distance grows the stick by 3 pixels; the purple drawn over it
                // leaves that much showing as a dark rim.
                c = Over(WithAlpha(kOutline, Coverage(stick - 3)), c);
                c = Over(WithAlpha(kWandDark, Coverage(stick)), c);
                const float band = SdSegment(p, Vec2{s * 0.5f, s * 0.48f}, tip, s * 0.045f);
                // The larger of two distances is their intersection, which keeps the white tip
                // inside the stick.
                c = Over(WithAlpha(kWandTip, Coverage(std::max(stick, band))), c);
                const float glow = SdCircle(p, star, s * 0.34f);
                // The halo starts from nothing at 0.34 s from the star's centre and reaches its
                // full 0.28 at 0.14 s, about 27 pixels.
                c = Over(WithAlpha(kGold, 0.28f * Clamp01(-glow / (s * 0.2f))), c);
                const float st = SdStar5(p, star, s * 0.27f, 0.45f);
                c = Over(WithAlpha(kOutline, Coverage(st - 4)), c);
                // Climbs from 0 at 24 pixels below the star's centre to 0.25 at 24 above, so the
                // top of the star is paler.
                const float shine = 0.25f * Clamp01((p.y - star.y) / (s * 0.25f) + 0.5f);
                c = Over(WithAlpha(Mix(kGold, eng::ColourF{1, 1, 0.85f, 1}, shine), Coverage(st)),
                         c);
                for (int i = 0; i < 3; ++i) {
                    const float tw = SdTwinkle(p, twinkles[i], twinkleSizes[i]);
                    c = Over(WithAlpha(eng::ColourF{1, 0.95f, 0.6f, 1}, Coverage(tw)), c);
                }
                t->SetPixel(x, y, eng::ToColour32(c));
            }
        }
        t->SetName("magic wand");
        t->Apply();
        return t;
    }();
    return wand;
}

eng::TexturePtr WandGlow() {
    static const eng::TexturePtr glow = [] {
        const int s = kMagicWandSize;
        auto t = std::make_shared<eng::Texture>(s, s);
        const Vec2 centre{s * 0.5f, s * 0.5f};
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const float d = Length(Vec2{x + 0.5f - centre.x, y + 0.5f - centre.y}) / (s * 0.5f);
                // Beyond the inscribed circle d passes 1, and the clamp leaves the corners clear.
                // The factor 1.6 below keeps the glow solid while d is at most 0.375, 36 pixels
                // from the centre.
                const float a = Clamp01(1 - d);
                t->SetPixel(x, y, eng::ToColour32(eng::ColourF{1, 0.86f, 0.3f, Clamp01(a * 1.6f)}));
            }
        }
        t->SetName("wand glow");
        t->Apply();
        return t;
    }();
    return glow;
}

eng::TexturePtr HiddenPicturePage(std::function<eng::TexturePtr()> picture, int width,
                                  int height, int pictureSide) {
    constexpr int kBandRows = 60;
    auto page = eng::Texture::MadeInBands(
        width, height, kBandRows,
        [picture = std::move(picture), width, height, pictureSide, shown = eng::TexturePtr{}](
            std::span<eng::Colour32> pixels, int firstRow, int endRow) mutable {
            // Kept in the mutable lambda for later bands. The callback must give a texture that is
            // not null, since it is dereferenced just below.
            if (!shown) shown = picture();
            // A picture wider than the page makes this negative, and its sides are cropped evenly.
            const float left = (width - pictureSide) / 2.0f;
            const float bottom = (height - pictureSide) / 2.0f;
            const eng::RectInt all{0, 0, shown->Width(), shown->Height()};
            for (int y = firstRow; y < endRow; ++y) {
                for (int x = 0; x < width; ++x) {
                    // A gentle sky from a warm cream at the bottom to a light blue at the
                    // top, with tiny stars.
                    const float v = static_cast<float>(y) / height;
                    eng::ColourF c = Mix(eng::ColourF{1.0f, 0.95f, 0.82f, 1},
                                         eng::ColourF{0.72f, 0.86f, 1, 1}, v);
                    // Integer division gives each 6 by 6 block one hash, so a star is a whole
                    // block. Page coordinates, not band ones, keep the pattern the same however
                    // the rows are split.
                    if (Hash01(x / 6, y / 6, 77) > 0.985f) {
                        c = Mix(c, eng::ColourF{1, 0.9f, 0.4f, 1}, 0.8f);
                    }
                    const float u = (x + 0.5f - left) / pictureSide;
                    const float w = (y + 0.5f - bottom) / pictureSide;
                    if (u >= 0 && u < 1 && w >= 0 && w < 1) {
                        // The whole picture is stretched to the square, so one that is not square
                        // changes its proportions.
                        const eng::ColourF texel = eng::SampleBilinear(
                            *shown, u * shown->Width(), w * shown->Height(), all);
                        c = Over(texel, c);
                    }
                    c.a = 1;
                    pixels[static_cast<std::size_t>(y) * width + x] = eng::ToColour32(c);
                }
            }
        });
    page->SetName("hidden picture");
    return page;
}

}  // namespace Content::Art
