#pragma once
// Texture sampling for the compositor and for shaders. Filtering happens in premultiplied
// form, so transparent texels (whatever colour they carry) never darken an edge; the result
// is given back as straight alpha.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/BitCast.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/gfx/Texture.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {

// Bilinear at texel coordinates (x, y) (texel centres at +0.5), clamped to `area`, which
// must be a non-empty rectangle inside the texture. Inline: the compositor calls it for
// every pixel it draws.
inline ColourF SampleBilinear(const Texture& texture, float x, float y, const RectInt& area);

// Bilinear at texture coordinates (0..1 across the texture), wrapping around (tiling).
ColourF SampleRepeat(const Texture& texture, Vec2 uv);
// The same for many samples of one texture (a shader's span): the texture is looked at once,
// and At() is inline.
class RepeatSampler;
// The same, clamped at the edges.
ColourF SampleClamp(const Texture& texture, Vec2 uv);

namespace sampling {

inline constexpr float kInv255 = 1.0f / 255.0f;

// Compares all four channels at once.
inline bool SameTexel(Colour32 a, Colour32 b) {
    return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
}

inline ColourF Mix(Colour32 c00, Colour32 c10, Colour32 c01, Colour32 c11, float wx, float wy) {
    // Four equal taps filter to that texel exactly (the weights need not sum to exactly 1).
    if (SameTexel(c00, c10) && SameTexel(c00, c01) && SameTexel(c00, c11) && c00.a != 0) {
        return {c00.r * kInv255, c00.g * kInv255, c00.b * kInv255, c00.a * kInv255};
    }
    const float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
    if ((c00.a & c10.a & c01.a & c11.a) == 255) {
        return {(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * kInv255,
                (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * kInv255,
                (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * kInv255, 1.0f};
    }
    if ((c00.a | c10.a | c01.a | c11.a) == 0) return {0, 0, 0, 0};
    // Premultiply each tap, filter, and divide the alpha back out.
    const float a00 = c00.a * w00, a10 = c10.a * w10, a01 = c01.a * w01, a11 = c11.a * w11;
    const float a = a00 + a10 + a01 + a11;
    if (a <= 0) return {0, 0, 0, 0};
    const float inv = 1.0f / a;
    return {(c00.r * a00 + c10.r * a10 + c01.r * a01 + c11.r * a11) * inv * kInv255,
            (c00.g * a00 + c10.g * a10 + c01.g * a01 + c11.g * a11) * inv * kInv255,
            (c00.b * a00 + c10.b * a10 + c01.b * a01 + c11.b * a11) * inv * kInv255, a * kInv255};
}

// floor for the texel range, without the library call.
inline int FloorToInt(float v) {
    const int t = static_cast<int>(v);
    return static_cast<float>(t) > v ? t - 1 : t;
}

// The four texels around (x, y), kept inside `area`, and the weights between them.
struct Taps {
    int x0, x1, y0, y1;
    float wx, wy;
};
[[gnu::always_inline]] inline Taps BilinearTaps(float x, float y, const RectInt& area) {
    const float fx = std::clamp(x - 0.5f, area.x - 1.0f, static_cast<float>(area.Right()));
    const float fy = std::clamp(y - 0.5f, area.y - 1.0f, static_cast<float>(area.Top()));
    const int ix = FloorToInt(fx), iy = FloorToInt(fy);
    return {std::clamp(ix, area.x, area.Right() - 1),
            std::clamp(ix + 1, area.x, area.Right() - 1),
            std::clamp(iy, area.y, area.Top() - 1),
            std::clamp(iy + 1, area.y, area.Top() - 1),
            fx - ix,
            fy - iy};
}

// v modulo n (n > 0), for any v: the tile coordinates a shader meets are within a tile or
// two of the first, where a comparison does what the division would.
inline int Wrap(long v, int n) {
    if (v >= 0 && v < n) return static_cast<int>(v);
    if (v < 0 && v >= -n) return static_cast<int>(v + n);
    if (v >= n && v < 2L * n) return static_cast<int>(v - n);
    return static_cast<int>(((v % n) + n) % n);
}

// Mix in four lanes at once, one per channel: each lane does the one-channel arithmetic in
// the same order, so the result is Mix's to the bit (a quarter of the multiplies).
using MixLanes = float __attribute__((vector_size(16)));
[[gnu::always_inline]] inline MixLanes LanesOf(Colour32 c) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(BitCast<std::uint32_t>(c))), zero),
        zero);
    return reinterpret_cast<MixLanes>(_mm_cvtepi32_ps(wide));
#else
    return MixLanes{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                    static_cast<float>(c.a)};
#endif
}
[[gnu::always_inline]] inline ColourF MixInLanes(Colour32 c00, Colour32 c10, Colour32 c01,
                                                 Colour32 c11, float wx, float wy) {
    if (SameTexel(c00, c10) && SameTexel(c00, c01) && SameTexel(c00, c11) && c00.a != 0) {
        return {c00.r * kInv255, c00.g * kInv255, c00.b * kInv255, c00.a * kInv255};
    }
    const float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
    if ((c00.a & c10.a & c01.a & c11.a) == 255) {
        const MixLanes m =
            (LanesOf(c00) * w00 + LanesOf(c10) * w10 + LanesOf(c01) * w01 + LanesOf(c11) * w11) *
            kInv255;
        return {m[0], m[1], m[2], 1.0f};
    }
    if ((c00.a | c10.a | c01.a | c11.a) == 0) return {0, 0, 0, 0};
    const float a00 = c00.a * w00, a10 = c10.a * w10, a01 = c01.a * w01, a11 = c11.a * w11;
    const float a = a00 + a10 + a01 + a11;
    if (a <= 0) return {0, 0, 0, 0};
    const float inv = 1.0f / a;
    const MixLanes m =
        (LanesOf(c00) * a00 + LanesOf(c10) * a10 + LanesOf(c01) * a01 + LanesOf(c11) * a11) * inv *
        kInv255;
    return {m[0], m[1], m[2], a * kInv255};
}

// std::floor is a library call without SSE4.1; texel coordinates are small enough for this.
inline float FastFloor(float v) {
    if (!(std::fabs(v) < 1e9f)) return std::floor(v);
    const float t = static_cast<float>(static_cast<int>(v));
    return t > v ? t - 1 : t;
}

}  // namespace sampling

class RepeatSampler {
public:
    // The texture must outlive the sampler; an empty one samples as transparent black.
    explicit RepeatSampler(const Texture& texture)
        : px_(texture.Pixels().data()), w_(texture.Width()), h_(texture.Height()) {}

    ColourF At(Vec2 uv) const {
        if (w_ <= 0 || h_ <= 0) return {};
        const float fx = uv.x * w_ - 0.5f, fy = uv.y * h_ - 0.5f;
        if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1e9f ||
            std::fabs(fy) > 1e9f) {
            return {};
        }
        const float flx = sampling::FastFloor(fx), fly = sampling::FastFloor(fy);
        const float wx = fx - flx, wy = fy - fly;
        const long ix = static_cast<long>(flx), iy = static_cast<long>(fly);
        const int x0 = sampling::Wrap(ix, w_), x1 = sampling::Wrap(ix + 1, w_);
        const int y0 = sampling::Wrap(iy, h_), y1 = sampling::Wrap(iy + 1, h_);
        return sampling::Mix(px_[x0 + y0 * w_], px_[x1 + y0 * w_], px_[x0 + y1 * w_],
                             px_[x1 + y1 * w_], wx, wy);
    }

    // At(uv[i]) into out[i] for count points, each bit for bit what At gives. A shader's run
    // along a screen row through an unrotated quad has one y for all its points: the row's
    // part of the work (its two texture rows and their weight) is then done once.
    void Many(const Vec2* uv, int count, ColourF* out) const {
        if (w_ <= 0 || h_ <= 0) {
            for (int i = 0; i < count; ++i) out[i] = {};
            return;
        }
        const Colour32* row0 = nullptr;
        const Colour32* row1 = nullptr;
        float wy = 0, rowY = 0;
        bool rowKnown = false, rowUsable = false;
        for (int i = 0; i < count; ++i) {
            if (!rowKnown || BitCast<std::uint32_t>(uv[i].y) != BitCast<std::uint32_t>(rowY)) {
                rowKnown = true;
                rowY = uv[i].y;
                const float fy = rowY * h_ - 0.5f;
                rowUsable = std::isfinite(fy) && std::fabs(fy) <= 1e9f;
                if (rowUsable) {
                    const float fly = sampling::FastFloor(fy);
                    wy = fy - fly;
                    const long iy = static_cast<long>(fly);
                    row0 = px_ + static_cast<long>(sampling::Wrap(iy, h_)) * w_;
                    row1 = px_ + static_cast<long>(sampling::Wrap(iy + 1, h_)) * w_;
                }
            }
            // Four points on this row at once, where they all can be placed.
            if (rowUsable && i + 4 <= count && OnRow(uv + i + 1, 3, rowY) &&
                FourOnRow(uv + i, row0, row1, wy, out + i)) {
                i += 3;
                continue;
            }
            const float fx = uv[i].x * w_ - 0.5f;
            if (!rowUsable || !std::isfinite(fx) || std::fabs(fx) > 1e9f) {
                out[i] = {};
                continue;
            }
            const float flx = sampling::FastFloor(fx);
            const long ix = static_cast<long>(flx);
            const int x0 = sampling::Wrap(ix, w_), x1 = sampling::Wrap(ix + 1, w_);
            out[i] = sampling::MixInLanes(row0[x0], row0[x1], row1[x0], row1[x1], fx - flx, wy);
        }
    }

private:
    static bool OnRow(const Vec2* uv, int n, float y) {
        for (int k = 0; k < n; ++k) {
            if (BitCast<std::uint32_t>(uv[k].y) != BitCast<std::uint32_t>(y)) return false;
        }
        return true;
    }

    // At() for four points of one row (its texture rows and weight given), one point per
    // lane: every lane does At's arithmetic in At's order and takes the branch of Mix that
    // At would, so each point comes out to the bit. False (nothing written) when a point
    // lies too far out for the lanes; those go one at a time.
    bool FourOnRow(const Vec2* uv, const Colour32* row0, const Colour32* row1, float wy,
                   ColourF* out) const {
        using F4 = float __attribute__((vector_size(16)));
        using I4 = std::int32_t __attribute__((vector_size(16)));
        using U4 = std::uint32_t __attribute__((vector_size(16)));
        const F4 fx = F4{uv[0].x, uv[1].x, uv[2].x, uv[3].x} * static_cast<float>(w_) - 0.5f;
        const I4 placed = (fx <= 1e9f) & (fx >= -1e9f);  // false for NaN too
        if ((placed[0] & placed[1] & placed[2] & placed[3]) == 0) return false;
        const F4 t = __builtin_convertvector(__builtin_convertvector(fx, I4), F4);
        const F4 flx = t > fx ? t - 1 : t;  // FastFloor
        const F4 wx = fx - flx;
        const I4 ix = __builtin_convertvector(flx, I4);
        U4 c00, c10, c01, c11;
        // Where no tile edge falls among the four (the usual case), the first point's column
        // is wrapped once and the others lie as far from it as they do unwrapped; a column
        // so placed inside the tile, one left of its last, is what Wrap gives it, its right
        // neighbour too. (|fx| <= 1e9, so the differences fit.)
        const I4 x0s = ix - ix[0] + sampling::Wrap(ix[0], w_);
        const I4 inside = (x0s >= 0) & (x0s < w_ - 1);
        if ((inside[0] & inside[1] & inside[2] & inside[3]) != 0) {
            for (int k = 0; k < 4; ++k) {
                const Colour32* t0 = row0 + x0s[k];
                const Colour32* t1 = row1 + x0s[k];
                c00[k] = BitCast<std::uint32_t>(t0[0]);
                c10[k] = BitCast<std::uint32_t>(t0[1]);
                c01[k] = BitCast<std::uint32_t>(t1[0]);
                c11[k] = BitCast<std::uint32_t>(t1[1]);
            }
        } else {
            for (int k = 0; k < 4; ++k) {
                const int x0 = sampling::Wrap(ix[k], w_), x1 = sampling::Wrap(ix[k] + 1L, w_);
                c00[k] = BitCast<std::uint32_t>(row0[x0]);
                c10[k] = BitCast<std::uint32_t>(row0[x1]);
                c01[k] = BitCast<std::uint32_t>(row1[x0]);
                c11[k] = BitCast<std::uint32_t>(row1[x1]);
            }
        }
        auto channel = [](U4 c, int shift) {
            return __builtin_convertvector((c >> shift) & 0xffu, F4);
        };
        const U4 alphas00 = c00 >> 24, alphas10 = c10 >> 24, alphas01 = c01 >> 24,
                 alphas11 = c11 >> 24;
        const I4 same = (c00 == c10) & (c00 == c01) & (c00 == c11) & (alphas00 != 0u);
        const I4 opaque = (alphas00 & alphas10 & alphas01 & alphas11) == 255u;
        const I4 clear = (alphas00 | alphas10 | alphas01 | alphas11) == 0u;
        const F4 one = F4{} + 1.0f, zero = F4{};
        const F4 w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
        const F4 A00 = channel(c00, 24), A10 = channel(c10, 24), A01 = channel(c01, 24),
                 A11 = channel(c11, 24);
        const F4 a00 = A00 * w00, a10 = A10 * w10, a01 = A01 * w01, a11 = A11 * w11;
        const F4 a = a00 + a10 + a01 + a11;
        const I4 empty = clear | (a <= 0);
        const F4 inv = 1.0f / a;
        F4 result[4];
        for (int c = 0; c < 3; ++c) {
            const F4 v00 = channel(c00, 8 * c), v10 = channel(c10, 8 * c),
                     v01 = channel(c01, 8 * c), v11 = channel(c11, 8 * c);
            const F4 filtered = (v00 * w00 + v10 * w10 + v01 * w01 + v11 * w11) * sampling::kInv255;
            const F4 weighted =
                (v00 * a00 + v10 * a10 + v01 * a01 + v11 * a11) * inv * sampling::kInv255;
            const F4 general = empty ? zero : weighted;
            result[c] = same ? v00 * sampling::kInv255 : opaque ? filtered : general;
        }
        const F4 general = empty ? zero : a * sampling::kInv255;
        result[3] = same ? A00 * sampling::kInv255 : opaque ? one : general;
        for (int k = 0; k < 4; ++k)
            out[k] = {result[0][k], result[1][k], result[2][k], result[3][k]};
        return true;
    }

    const Colour32* px_;
    int w_, h_;
};

inline ColourF SampleBilinear(const Texture& texture, float x, float y, const RectInt& area) {
    const auto [x0, x1, y0, y1, wx, wy] = sampling::BilinearTaps(x, y, area);
    const Colour32* px = texture.Pixels().data();
    const int w = texture.Width();
    return sampling::Mix(px[x0 + y0 * w], px[x1 + y0 * w], px[x0 + y1 * w], px[x1 + y1 * w], wx,
                         wy);
}

}  // namespace eng
