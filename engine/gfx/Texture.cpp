#include "engine/gfx/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

Texture::Texture(int width, int height, Colour32 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Texture::Texture(int width, int height, std::vector<Colour32> pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)) {
    if (pixels_.size() != static_cast<size_t>(width_) * height_) {
        throw std::invalid_argument("texture pixel array does not match its size");
    }
}

void Texture::SetPixels(std::span<const Colour32> pixels) {
    size_t n = std::min(pixels.size(), pixels_.size());
    std::copy_n(pixels.begin(), n, pixels_.begin());
}

void Texture::Apply(RectInt changed) {
    changed = changed.Intersect({0, 0, width_, height_});
    ++version_;
    pending_ = pending_.Union(changed);
}

RectInt Texture::TakeChanged() {
    RectInt r = pending_;
    pending_ = {};
    return r;
}

}  // namespace eng
