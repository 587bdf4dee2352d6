#include "engine/gfx/Sampling.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// std::floor is a library call without SSE4.1; texel coordinates are small enough for this.
inline float FastFloor(float v) {
    if (!(std::fabs(v) < 1e9f)) return std::floor(v);
    const float t = static_cast<float>(static_cast<int>(v));
    return t > v ? t - 1 : t;
}

}  // namespace

ColourF SampleRepeat(const Texture& texture, Vec2 uv) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return {};
    const float fx = uv.x * w - 0.5f, fy = uv.y * h - 0.5f;
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1e9f || std::fabs(fy) > 1e9f) {
        return {};
    }
    const float flx = FastFloor(fx), fly = FastFloor(fy);
    const float wx = fx - flx, wy = fy - fly;
    auto wrap = [](long v, int n) { return static_cast<int>(((v % n) + n) % n); };
    const long ix = static_cast<long>(flx), iy = static_cast<long>(fly);
    const int x0 = wrap(ix, w), x1 = wrap(ix + 1, w), y0 = wrap(iy, h), y1 = wrap(iy + 1, h);
    const Colour32* px = texture.Pixels().data();
    return sampling::Mix(px[x0 + y0 * w], px[x1 + y0 * w], px[x0 + y1 * w], px[x1 + y1 * w], wx,
                         wy);
}

ColourF SampleClamp(const Texture& texture, Vec2 uv) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return {};
    return SampleBilinear(texture, uv.x * texture.Width(), uv.y * texture.Height(),
                          {0, 0, texture.Width(), texture.Height()});
}

}  // namespace eng
