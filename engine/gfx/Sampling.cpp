#include "engine/gfx/Sampling.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

struct Tap {
    float r, g, b, a;  // premultiplied
};

inline Tap Premultiplied(Colour32 c) {
    const float a = c.a * kInv255;
    const float s = a * kInv255;
    return {c.r * s, c.g * s, c.b * s, a};
}

inline ColourF Mix(Colour32 c00, Colour32 c10, Colour32 c01, Colour32 c11, float wx, float wy) {
    const float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy,
                w11 = wx * wy;
    if ((c00.a & c10.a & c01.a & c11.a) == 255) {
        return {(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * kInv255,
                (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * kInv255,
                (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * kInv255, 1.0f};
    }
    const Tap p00 = Premultiplied(c00), p10 = Premultiplied(c10), p01 = Premultiplied(c01),
              p11 = Premultiplied(c11);
    const float a = p00.a * w00 + p10.a * w10 + p01.a * w01 + p11.a * w11;
    if (a <= 0) return {0, 0, 0, 0};
    const float inv = 1.0f / a;
    return {(p00.r * w00 + p10.r * w10 + p01.r * w01 + p11.r * w11) * inv,
            (p00.g * w00 + p10.g * w10 + p01.g * w01 + p11.g * w11) * inv,
            (p00.b * w00 + p10.b * w10 + p01.b * w01 + p11.b * w11) * inv, a};
}

}  // namespace

ColourF SampleBilinear(const Texture& texture, float x, float y, const RectInt& area) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const float flx = std::floor(fx), fly = std::floor(fy);
    const float wx = fx - flx, wy = fy - fly;
    const int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
    const int x0 = std::clamp(ix, area.x, area.Right() - 1);
    const int x1 = std::clamp(ix + 1, area.x, area.Right() - 1);
    const int y0 = std::clamp(iy, area.y, area.Top() - 1);
    const int y1 = std::clamp(iy + 1, area.y, area.Top() - 1);
    const Colour32* px = texture.Pixels().data();
    const int w = texture.Width();
    return Mix(px[x0 + y0 * w], px[x1 + y0 * w], px[x0 + y1 * w], px[x1 + y1 * w], wx, wy);
}

ColourF SampleRepeat(const Texture& texture, Vec2 uv) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return {};
    const float fx = uv.x * w - 0.5f, fy = uv.y * h - 0.5f;
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1e9f || std::fabs(fy) > 1e9f) {
        return {};
    }
    const float flx = std::floor(fx), fly = std::floor(fy);
    const float wx = fx - flx, wy = fy - fly;
    auto wrap = [](long v, int n) { return static_cast<int>(((v % n) + n) % n); };
    const long ix = static_cast<long>(flx), iy = static_cast<long>(fly);
    const int x0 = wrap(ix, w), x1 = wrap(ix + 1, w), y0 = wrap(iy, h), y1 = wrap(iy + 1, h);
    const Colour32* px = texture.Pixels().data();
    return Mix(px[x0 + y0 * w], px[x1 + y0 * w], px[x0 + y1 * w], px[x1 + y1 * w], wx, wy);
}

ColourF SampleClamp(const Texture& texture, Vec2 uv) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return {};
    return SampleBilinear(texture, uv.x * texture.Width(), uv.y * texture.Height(),
                          {0, 0, texture.Width(), texture.Height()});
}

}  // namespace eng
