#include "engine/gfx/WideBlend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/BitCast.h"

// The eight-lane helpers below are only ever inlined into the loop, so the warning about how
// a 32-byte vector would be passed between separately compiled functions does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace eng {

namespace {

using V8 = float __attribute__((vector_size(32)));
using I8 = std::int32_t __attribute__((vector_size(32)));
using U8 = std::uint32_t __attribute__((vector_size(32)));

constexpr float kInv255 = 1.0f / 255.0f;

// As the one-channel clamp, lane by lane: NaN becomes 0.
[[gnu::always_inline]] inline V8 Clamp01(V8 v) {
    const V8 zero{}, one = zero + 1.0f;
    v = zero < v ? v : zero;
    return v < one ? v : one;
}

// A channel of eight packed pixels (shift 0 red .. 24 alpha), as floats.
[[gnu::always_inline]] inline V8 Channel(U8 pixels, int shift) {
    return __builtin_convertvector(reinterpret_cast<I8>((pixels >> shift) & 255u), V8);
}

// The byte of a channel: clamped, scaled and rounded as the one-channel ToByte does (every
// lane lands in 0.5 .. 255.5 before truncation).
[[gnu::always_inline]] inline U8 Byte(V8 v) {
    return reinterpret_cast<U8>(__builtin_convertvector(Clamp01(v) * 255.0f + 0.5f, I8));
}

// Whether any lane of a mask is set.
[[gnu::always_inline]] inline bool Any(I8 mask) {
    std::uint64_t words[4];
    std::memcpy(words, &mask, sizeof words);
    return (words[0] | words[1] | words[2] | words[3]) != 0;
}

[[gnu::always_inline]] inline U8 Select(I8 mask, U8 yes, U8 no) {
    return mask ? yes : no;
}
[[gnu::always_inline]] inline V8 Select(I8 mask, V8 yes, V8 no) {
    return mask ? yes : no;
}

// The texels at one tap (x0 or x1 of each column) of one texture row, packed.
template <std::size_t... J>
[[gnu::always_inline]] inline U8 TapsAt(const Colour32* row, const sampling::Taps* c,
                                        int sampling::Taps::*x, std::index_sequence<J...>) {
    return U8{BitCast<std::uint32_t>(row[c[J].*x])...};
}
template <std::size_t... J>
[[gnu::always_inline]] inline V8 WeightsAt(const sampling::Taps* c, std::index_sequence<J...>) {
    return V8{c[J].wx...};
}

// Pixels px[0..7] of a run, whose taps along x are c[0..7] and coverages coverage[0..7]. The
// alpha lanes go first (they decide how each pixel mixes and blends), then each colour
// channel on its own, from its texels to its blended byte.
[[gnu::always_inline]] inline void DrawEight(const WideBlend::Run& run, const sampling::Taps* c,
                                             const float* coverages, Colour32* px) {
    constexpr auto kEight = std::make_index_sequence<8>{};
    const float wy = run.wy, uy = 1 - wy;
    const U8 t00 = TapsAt(run.row0, c, &sampling::Taps::x0, kEight);
    const U8 t10 = TapsAt(run.row0, c, &sampling::Taps::x1, kEight);
    const U8 t01 = TapsAt(run.row1, c, &sampling::Taps::x0, kEight);
    const U8 t11 = TapsAt(run.row1, c, &sampling::Taps::x1, kEight);
    V8 coverage;
    std::memcpy(&coverage, coverages, sizeof coverage);
    U8 d;
    std::memcpy(&d, static_cast<const void*>(px), sizeof d);

    // Which way each pixel's taps mix (lanes::MixTaps): four equal taps that are not clear
    // give the texel itself, four opaque ones the plain mix, four clear ones nothing, and the
    // rest the mix of premultiplied taps.
    const U8 a00 = t00 >> 24, a10 = t10 >> 24, a01 = t01 >> 24, a11 = t11 >> 24;
    const I8 texel = (t00 == t10) & (t00 == t01) & (t00 == t11) & (a00 != 0);
    const I8 opaque = ~texel & ((a00 & a10 & a01 & a11) == 255);
    const I8 clear = ~texel & ((a00 | a10 | a01 | a11) == 0);
    const I8 partial = ~texel & ~opaque & ~clear;
    I8 skip = (coverage <= 0) | clear;
    // An opaque texel drawn whole under a white tint is the texel itself.
    const I8 itself = run.white ? texel & (a00 == 255) & (coverage >= 1) & ~skip : I8{};
    if (!Any(~(skip | itself))) {
        const U8 out = Select(itself, t00, d);
        std::memcpy(static_cast<void*>(px), &out, sizeof out);
        return;
    }

    // Alpha: the texel's, 1 for the plain mix, or the premultiplied taps' sum.
    const bool anyOpaque = Any(opaque & ~skip), anyPartial = Any(partial & ~skip);
    V8 w00{}, w10{}, w01{}, w11{};
    if (anyOpaque || anyPartial) {
        const V8 wx = WeightsAt(c, kEight), ux = 1 - wx;
        w00 = ux * uy, w10 = wx * uy, w01 = ux * wy, w11 = wx * wy;
    }
    V8 sa = __builtin_convertvector(reinterpret_cast<I8>(a00), V8) * kInv255;
    if (anyOpaque) sa = Select(opaque, V8{} + 1.0f, sa);
    V8 p00{}, p10{}, p01{}, p11{}, inv{};
    if (anyPartial) {
        auto alphaOf = [](U8 a) __attribute__((always_inline)) {
            return __builtin_convertvector(reinterpret_cast<I8>(a), V8);
        };
        p00 = alphaOf(a00) * w00, p10 = alphaOf(a10) * w10;
        p01 = alphaOf(a01) * w01, p11 = alphaOf(a11) * w11;
        const V8 alpha = p00 + p10 + p01 + p11;
        skip |= partial & (alpha <= 0);
        inv = 1.0f / alpha;
        sa = Select(partial, alpha * kInv255, sa);
    }
    // The blend over what is there (RunRasteriser's BlendOver). A white tint multiplies by
    // 1, which changes no float: it is left out.
    const ColourF k = run.tint;
    const V8 oa = run.white ? sa : sa * k.a;
    const V8 a = Clamp01(oa) * coverage;
    skip |= a <= 0;
    const I8 whole = a >= 1;
    const bool anyWhole = Any(whole & ~skip), allWhole = !Any(~whole & ~skip);
    const V8 keep = 1 - a;
    auto blend = [&](V8 o, int shift) __attribute__((always_inline)) {
        U8 byte{};
        if (anyWhole) byte = Byte(o);
        if (!allWhole) {
            const U8 mixed = Byte(Clamp01(o) * a + Channel(d, shift) * kInv255 * keep);
            byte = anyWhole ? Select(whole, byte, mixed) : mixed;
        }
        return byte << shift;
    };
    U8 out = allWhole ? U8{} + (255u << 24)
                      : Select(whole, U8{} + (255u << 24),
                               Byte(a + Channel(d, 24) * kInv255 * keep) << 24);
    // Each colour channel: the texel's, or the plain or premultiplied mix of the taps.
    auto channel = [&](int shift, float tint) __attribute__((always_inline)) {
        const V8 x00 = Channel(t00, shift);
        V8 s = x00 * kInv255;
        if (anyOpaque || anyPartial) {
            const V8 x10 = Channel(t10, shift), x01 = Channel(t01, shift);
            const V8 x11 = Channel(t11, shift);
            if (anyOpaque) {
                s = Select(opaque, (x00 * w00 + x10 * w10 + x01 * w01 + x11 * w11) * kInv255, s);
            }
            if (anyPartial) {
                s = Select(partial, (x00 * p00 + x10 * p10 + x01 * p01 + x11 * p11) * inv * kInv255,
                           s);
            }
        }
        out |= blend(run.white ? s : s * tint, shift);
    };
    channel(0, k.r);
    channel(8, k.g);
    channel(16, k.b);
    out = Select(skip, d, Select(itself, t00, out));
    std::memcpy(static_cast<void*>(px), &out, sizeof out);
}

[[gnu::always_inline]] inline void DrawGroups(const WideBlend::Run& run, int from, int to) {
    int i = from;
    for (; i + 8 <= to; i += 8) {
        DrawEight(run, run.columns + (i - run.firstColumn), run.coverages + i, run.row + i);
    }
    if (i == to) return;
    // The last few pixels as a group of eight, its spare lanes uncovered (left as they are)
    // and kept apart from the row, so that nothing past the run is read or written.
    const int n = to - i;
    sampling::Taps taps[8];
    float coverages[8] = {};
    Colour32 px[8] = {};
    for (int j = 0; j < 8; ++j) taps[j] = run.columns[std::min(i + j, to - 1) - run.firstColumn];
    std::copy_n(run.coverages + i, n, coverages);
    std::copy_n(run.row + i, n, px);
    DrawEight(run, taps, coverages, px);
    std::copy_n(px, n, run.row + i);
}

void DrawPlain(const WideBlend::Run& run, int from, int to) {
    DrawGroups(run, from, to);
}

#if defined(__x86_64__)
// The same loop with the eight lanes in one AVX2 register (the same operations: no fused
// multiply-add).
[[gnu::target("avx2")]] void DrawAvx2(const WideBlend::Run& run, int from, int to) {
    DrawGroups(run, from, to);
}
#endif

}  // namespace

void WideBlend::Draw(const Run& run, int from, int to) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        DrawAvx2(run, from, to);
        return;
    }
#endif
    DrawPlain(run, from, to);
}

}  // namespace eng
