/*
 * Blends colours into a premultiplied float buffer holding just the rows from firstRow_ up to
 * endRow_, and turns it into straight 8-bit pixels at the end. The fill templates call the two
 * blend methods pixel by pixel. WriteRows then places the band at its offset in a full-size array,
 * and both ToTexture and DrawnInBands go through it.
 */
#include "content/art/Sketch.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Content::Art {

namespace {

// Undoes the premultiplication. Alpha 0 gives transparent black instead of a division by zero.
eng::Colour32 Straight(const ColourF& c) {
    float inv = c.a > 0.0f ? 1.0f / c.a : 0.0f;
    return eng::ToColour32({c.r * inv, c.g * inv, c.b * inv, c.a});
}

}  // namespace

Sketch::Sketch(int width, int height) : Sketch(width, height, 0, height) {}

// endRow_ is clamped against firstRow_, which is declared and so initialised first; a reversed
// range gives an empty buffer.
Sketch::Sketch(int width, int height, int firstRow, int endRow)
    : width_(width),
      height_(height),
      firstRow_(std::clamp(firstRow, 0, height)),
      endRow_(std::clamp(endRow, firstRow_, height)),
      premultiplied_(static_cast<size_t>(width) * (endRow_ - firstRow_)) {}

void Sketch::Blend(int x, int y, ColourF colour, float cover) {
    if (y < firstRow_ || y >= endRow_) return;
    ColourF& d = At(x, y);
    float a = colour.a * cover;
    // Source over: opaque red at cover 0.5 on an empty pixel stores r 0.5, a 0.5, which Straight
    // turns back into full red at half alpha.
    d.r = colour.r * a + d.r * (1.0f - a);
    d.g = colour.g * a + d.g * (1.0f - a);
    d.b = colour.b * a + d.b * (1.0f - a);
    d.a = a + d.a * (1.0f - a);
}

void Sketch::BlendInside(int x, int y, ColourF colour, float cover) {
    ColourF& d = At(x, y);
    // Source atop: the new colour takes the existing coverage, the alpha stays as it was.
    float a = colour.a * cover;
    d.r = colour.r * a * d.a + d.r * (1.0f - a);
    d.g = colour.g * a * d.a + d.g * (1.0f - a);
    d.b = colour.b * a * d.a + d.b * (1.0f - a);
}

eng::TexturePtr Sketch::ToTexture(std::string name) const {
    std::vector<eng::Colour32> pixels(static_cast<size_t>(width_) * height_);
    WriteRows(pixels);
    auto texture = std::make_shared<eng::Texture>(width_, height_, std::move(pixels));
    texture->SetName(std::move(name));
    return texture;
}

void Sketch::WriteRows(std::span<eng::Colour32> pixels) const {
    const size_t first = static_cast<size_t>(firstRow_) * width_;
    for (size_t i = 0; i < premultiplied_.size(); ++i)
        pixels[first + i] = Straight(premultiplied_[i]);
}

eng::TexturePtr DrawnInBands(int width, int height, int bandRows,
                             std::function<Sketch(int firstRow, int endRow)> draw,
                             std::string name) {
    // The callback owns draw, since bands can be asked for after this function has returned.
    auto texture = eng::Texture::MadeInBands(
        width, height, bandRows,
        [draw = std::move(draw)](std::span<eng::Colour32> pixels, int first, int end) {
            draw(first, end).WriteRows(pixels);
        });
    texture->SetName(std::move(name));
    return texture;
}

}  // namespace Content::Art
