#include "content/art/Sketch.h"

#include <memory>

namespace Content::Art {

Sketch::Sketch(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<size_t>(width) * height) {}

void Sketch::Blend(int x, int y, ColourF colour, float cover) {
    ColourF& d = premultiplied_[static_cast<size_t>(x) + static_cast<size_t>(y) * width_];
    float a = colour.a * cover;
    d.r = colour.r * a + d.r * (1.0f - a);
    d.g = colour.g * a + d.g * (1.0f - a);
    d.b = colour.b * a + d.b * (1.0f - a);
    d.a = a + d.a * (1.0f - a);
}

void Sketch::BlendInside(int x, int y, ColourF colour, float cover) {
    ColourF& d = premultiplied_[static_cast<size_t>(x) + static_cast<size_t>(y) * width_];
    // Source atop: the new colour takes the existing coverage, the alpha stays as it was.
    float a = colour.a * cover;
    d.r = colour.r * a * d.a + d.r * (1.0f - a);
    d.g = colour.g * a * d.a + d.g * (1.0f - a);
    d.b = colour.b * a * d.a + d.b * (1.0f - a);
}

eng::TexturePtr Sketch::ToTexture(std::string name) const {
    std::vector<eng::Colour32> pixels(premultiplied_.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const ColourF& c = premultiplied_[i];
        float inv = c.a > 0.0f ? 1.0f / c.a : 0.0f;
        pixels[i] = eng::ToColour32({c.r * inv, c.g * inv, c.b * inv, c.a});
    }
    auto texture = std::make_shared<eng::Texture>(width_, height_, std::move(pixels));
    texture->SetName(std::move(name));
    return texture;
}

}  // namespace Content::Art
