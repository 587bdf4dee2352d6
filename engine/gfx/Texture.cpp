#include "engine/gfx/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

Texture::Texture(int width, int height, Colour32 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill),
      staleRows_{0, 0, 1, height_} {}

Texture::Texture(int width, int height, std::vector<Colour32> pixels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::move(pixels)),
      staleRows_{0, 0, 1, height_} {
    if (pixels_.size() != static_cast<size_t>(width_) * height_) {
        throw std::invalid_argument("texture pixel array does not match its size");
    }
}

void Texture::SetPixels(std::span<const Colour32> pixels) {
    size_t n = std::min(pixels.size(), pixels_.size());
    std::copy_n(pixels.begin(), n, pixels_.begin());
    staleRows_ = {0, 0, 1, height_};
}

void Texture::Apply(RectInt changed) {
    changed = changed.Intersect({0, 0, width_, height_});
    ++version_;
    pending_ = pending_.Union(changed);
    appliedSince_ = appliedSince_.Union(changed);
}

void Texture::RefreshOpaqueSpans() {
    if (spans_.size() != static_cast<size_t>(height_)) {
        spans_.assign(static_cast<size_t>(height_), RowSpan{1, 0});
        staleRows_ = {0, 0, 1, height_};
    }
    // Rows never looked at, or replaced whole: scanned from both ends.
    for (int y = staleRows_.y; y < staleRows_.Top(); ++y) {
        const Colour32* row = pixels_.data() + static_cast<size_t>(y) * width_;
        int first = 0, last = width_ - 1;
        while (first < width_ && row[first].a == 0) ++first;
        while (last > first && row[last].a == 0) --last;
        spans_[static_cast<size_t>(y)] = first < width_ ? RowSpan{first, last} : RowSpan{1, 0};
    }
    // Applied texels: only their columns are looked at, and the span widens to take them in.
    const RectInt& a = appliedSince_;
    for (int y = a.y; y < a.Top(); ++y) {
        const Colour32* row = pixels_.data() + static_cast<size_t>(y) * width_;
        int first = a.x, last = a.Right() - 1;
        while (first <= last && row[first].a == 0) ++first;
        while (last > first && row[last].a == 0) --last;
        if (first > last) continue;
        RowSpan& span = spans_[static_cast<size_t>(y)];
        span = span.first > span.last
                   ? RowSpan{first, last}
                   : RowSpan{std::min(span.first, first), std::max(span.last, last)};
    }
    staleRows_ = {};
    appliedSince_ = {};
}

RectInt Texture::TakeChanged() {
    RectInt r = pending_;
    pending_ = {};
    return r;
}

}  // namespace eng
