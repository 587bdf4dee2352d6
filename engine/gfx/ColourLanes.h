#pragma once
// The compositor's pixel arithmetic: the clamp and byte rounding of one channel, and the same
// on four floats at once, one per channel (r, g, b, a). Each lane does exactly the operations,
// in the same order, that the one-channel code does, so both draw the same bytes.

#include <algorithm>
#include <cstdint>

#include "engine/core/BitCast.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/gfx/Sampling.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng::lanes {

inline constexpr float kInv255 = 1.0f / 255.0f;

// Branch-free (min and max instructions); NaN becomes 0.
inline float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255 + 0.5f);
}

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline F4 Of(Colour32 c) {
#if defined(__SSE2__)
    const auto bits = eng::BitCast<std::uint32_t>(c);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bits)), zero), zero);
    return reinterpret_cast<F4>(_mm_cvtepi32_ps(wide));
#else
    return __builtin_convertvector((I4{c.r, c.g, c.b, c.a}), F4);
#endif
}

// As the one-channel Clamp01, lane by lane: NaN becomes 0.
[[gnu::always_inline]] inline F4 Clamp01(F4 v) {
    const F4 zero{}, one{1, 1, 1, 1};
    v = zero < v ? v : zero;
    return v < one ? v : one;
}

// Every lane lands in 0.5 .. 255.5 before truncation, so packing never saturates.
[[gnu::always_inline]] inline Colour32 ToBytes(F4 v) {
    const F4 scaled = Clamp01(v) * 255 + 0.5f;
#if defined(__SSE2__)
    const __m128i i = _mm_cvttps_epi32(reinterpret_cast<__m128>(scaled));
    const __m128i words = _mm_packs_epi32(i, i);
    return eng::BitCast<Colour32>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    const I4 i = __builtin_convertvector(scaled, I4);
    return {static_cast<std::uint8_t>(i[0]), static_cast<std::uint8_t>(i[1]),
            static_cast<std::uint8_t>(i[2]), static_cast<std::uint8_t>(i[3])};
#endif
}

enum class Sample { kNothing, kTexel, kFiltered };

// The mix of four taps found already (c00 and c10 on the upper row, wx and wy the weights
// towards c10 and c01), as SampleBilinear makes it.
[[gnu::always_inline]] inline Sample MixTaps(Colour32 c00, Colour32 c10, Colour32 c01, Colour32 c11,
                                             float wx, float wy, Colour32& texel, F4& out) {
    if (sampling::SameTexel(c00, c10) && sampling::SameTexel(c00, c01) &&
        sampling::SameTexel(c00, c11) && c00.a != 0) {
        texel = c00;
        return Sample::kTexel;
    }
    const float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
    if ((c00.a & c10.a & c01.a & c11.a) == 255) {
        out = (Of(c00) * w00 + Of(c10) * w10 + Of(c01) * w01 + Of(c11) * w11) * kInv255;
        out[3] = 1.0f;
        return Sample::kFiltered;
    }
    if ((c00.a | c10.a | c01.a | c11.a) == 0) return Sample::kNothing;
    const float a00 = c00.a * w00, a10 = c10.a * w10, a01 = c01.a * w01, a11 = c11.a * w11;
    const float a = a00 + a10 + a01 + a11;
    if (a <= 0) return Sample::kNothing;
    const float inv = 1.0f / a;
    out = (Of(c00) * a00 + Of(c10) * a10 + Of(c01) * a01 + Of(c11) * a11) * inv * kInv255;
    out[3] = a * kInv255;
    return Sample::kFiltered;
}

// eng::SampleBilinear in lanes: nothing where all four taps are transparent, the texel itself
// where they are equal, or else the filtered colour.
[[gnu::always_inline]] inline Sample SampleBilinear(const Colour32* px, int w, float x, float y,
                                                    const RectInt& area, Colour32& texel, F4& out) {
    const auto [x0, x1, y0, y1, wx, wy] = sampling::BilinearTaps(x, y, area);
    return MixTaps(px[x0 + y0 * w], px[x1 + y0 * w], px[x0 + y1 * w], px[x1 + y1 * w], wx, wy,
                   texel, out);
}

}  // namespace eng::lanes
