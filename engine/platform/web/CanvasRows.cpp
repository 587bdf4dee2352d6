/*
 * Keeps a top-down copy of a bottom-up framebuffer by copying each changed rectangle, row by row,
 * to its mirrored place. A change of size replaces the whole picture first. The returned list is a
 * member, which the next call overwrites.
 */
#include "engine/platform/web/CanvasRows.h"

#include <cstring>

namespace eng {

const std::vector<RectInt>& CanvasRows::Copy(const Texture& framebuffer,
                                             std::span<const RectInt> changed) {
    const int w = framebuffer.Width(), h = framebuffer.Height();
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Colour32{0, 0, 0, 255});
    }
    rects_.clear();
    const auto from = framebuffer.Pixels();
    for (RectInt r : changed) {
        r = r.Intersect({0, 0, w, h});
        if (r.Empty()) continue;
        const size_t rowBytes = static_cast<size_t>(r.w) * sizeof(Colour32);
        for (int y = r.y; y < r.Top(); ++y) {
            const size_t source = static_cast<size_t>(y) * w + r.x;
            const size_t target = static_cast<size_t>(h - 1 - y) * w + r.x;
            std::memcpy(pixels_.data() + target, from.data() + source, rowBytes);
        }
        // With h = 10, a rectangle at y = 2 of height 3 has its top at 5 and comes back at y = 10
        // - 5 = 5.
        rects_.push_back({r.x, h - r.Top(), r.w, r.h});
    }
    return rects_;
}

}  // namespace eng
