#pragma once
// A drawing surface for the swatch and interface art: shapes given by signed distance
// functions are painted over one another with anti-aliased edges, in premultiplied colour,
// and the result becomes a texture. Coordinates are pixels with y growing upward, the same
// way texture rows run; pixel (x, y) has its centre at (x + 0.5, y + 0.5).

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/art/ArtMath.h"
#include "content/art/Sdf.h"
#include "engine/gfx/Texture.h"

namespace Content::Art {

using eng::ColourF;

// A straight-alpha colour from bytes, for writing art colours the way a painter picks them.
inline ColourF Rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
inline ColourF Shade(ColourF c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline ColourF Lighten(ColourF c, float t) {
    return {Mix(c.r, 1.0f, t), Mix(c.g, 1.0f, t), Mix(c.b, 1.0f, t), c.a};
}
inline ColourF WithAlpha(ColourF c, float a) {
    return {c.r, c.g, c.b, a};
}

class Sketch {
public:
    Sketch(int width, int height);
    // Only the rows [firstRow, endRow) of a width x height drawing, with the same pixels there
    // as the whole drawing: for art made a band of rows at a time.
    Sketch(int width, int height, int firstRow, int endRow);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `shade(p)` (straight alpha) wherever sdf(p) is inside, with a one-pixel soft edge.
    template <class Sdf, class ShadeFn>
    void Fill(Sdf sdf, ShadeFn shade) {
        for (int y = firstRow_; y < endRow_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float cover = Coverage(sdf(p));
                if (cover > 0.0f) Blend(x, y, shade(p), cover);
            }
        }
    }
    template <class Sdf>
    void Fill(Sdf sdf, ColourF colour) {
        Fill(sdf, [colour](Vec2) { return colour; });
    }

    // The outline idiom of every cartoon piece: the shape grown by `width` in `line`, then the
    // shape itself in `shade` on top.
    template <class Sdf, class ShadeFn>
    void FillOutlined(Sdf sdf, ShadeFn shade, ColourF line, float width) {
        Fill([&](Vec2 p) { return sdf(p) - width; }, line);
        Fill(sdf, shade);
    }
    template <class Sdf>
    void FillOutlined(Sdf sdf, ColourF colour, ColourF line, float width) {
        FillOutlined(
            sdf, [colour](Vec2) { return colour; }, line, width);
    }

    // Paints only where the surface is already painted, scaled by what is there (for
    // highlights and shadows that must stay inside a shape drawn before).
    template <class Sdf>
    void FillInside(Sdf sdf, ColourF colour) {
        for (int y = firstRow_; y < endRow_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float cover = Coverage(sdf(Vec2{x + 0.5f, y + 0.5f}));
                if (cover > 0.0f) BlendInside(x, y, colour, cover);
            }
        }
    }

    void Blend(int x, int y, ColourF colour, float cover);
    eng::TexturePtr ToTexture(std::string name) const;
    // The rows drawn, into their places in a whole texture's pixel array.
    void WriteRows(std::span<eng::Colour32> pixels) const;

private:
    void BlendInside(int x, int y, ColourF colour, float cover);
    ColourF& At(int x, int y) {
        return premultiplied_[static_cast<size_t>(x) + static_cast<size_t>(y - firstRow_) * width_];
    }

    int width_;
    int height_;
    int firstRow_, endRow_;
    std::vector<ColourF> premultiplied_;
};

// Large art is drawn a band of this many rows at a time, so that it can be made ahead in the
// frames of a loading page, a few milliseconds each; small art drawn with many shapes over
// every pixel (the sparkle, the victory picture) in smaller bands.
inline constexpr int kArtBandRows = 32;
inline constexpr int kSmallArtBandRows = 16;

// A texture drawn a band of `bandRows` rows at a time (Texture::MadeInBands): draw(firstRow,
// endRow) sketches those rows of the whole picture.
eng::TexturePtr DrawnInBands(int width, int height, int bandRows,
                             std::function<Sketch(int firstRow, int endRow)> draw,
                             std::string name);

}  // namespace Content::Art
