#pragma once
// Small numeric helpers for the generated art: a seeded integer hash, value noise whose
// lattice wraps so a texture tiles by construction, and the blend and anti-aliasing curves.

#include <cmath>
#include <cstdint>

#include "engine/math/Colour.h"

namespace Content::Art {

inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

inline eng::ColourF Mix(eng::ColourF a, eng::ColourF b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

inline float SmoothStep(float edge0, float edge1, float v) {
    float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a pixel by a shape, from the signed distance (in pixels, negative inside) at the
// pixel centre: a one-pixel ramp centred on the edge.
inline float Coverage(float distance) {
    return Clamp01(0.5f - distance);
}

// Integer hash (a murmur-style finaliser over the mixed inputs): the same inputs give the same
// bits on every platform, which keeps every generated texture identical from run to run.
inline std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A hash turned into a float in [0, 1).
inline float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

inline int WrapIndex(int i, int period) {
    int m = i % period;
    return m < 0 ? m + period : m;
}

// Value noise in [0, 1) on a lattice of `periodX` x `periodY` cells that wraps around: sampled
// at lattice coordinates, it repeats every `periodX` cells across and `periodY` cells up.
inline float TileNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Quintic fade: smooth first and second derivatives, so no lattice creases show.
    float sx = tx * tx * tx * (tx * (tx * 6.0f - 15.0f) + 10.0f);
    float sy = ty * ty * ty * (ty * (ty * 6.0f - 15.0f) + 10.0f);
    auto x0 = static_cast<std::uint32_t>(WrapIndex(ix, periodX));
    auto x1 = static_cast<std::uint32_t>(WrapIndex(ix + 1, periodX));
    auto y0 = static_cast<std::uint32_t>(WrapIndex(iy, periodY));
    auto y1 = static_cast<std::uint32_t>(WrapIndex(iy + 1, periodY));
    float bottom = Mix(Hash01(x0, y0, seed), Hash01(x1, y0, seed), sx);
    float top = Mix(Hash01(x0, y1, seed), Hash01(x1, y1, seed), sx);
    return Mix(bottom, top, sy);
}

inline float TileNoise(float x, float y, int period, std::uint32_t seed) {
    return TileNoise(x, y, period, period, seed);
}

// Sum of `octaves` layers of tiling noise over a texture `size` pixels wide, the first with
// `period` cells across it, each next one twice as fine and half as strong. Result in [0, 1).
inline float TileFbm(float px, float py, int size, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        float scale = static_cast<float>(period) / static_cast<float>(size);
        sum += weight * TileNoise(px * scale, py * scale, period, seed + 101u * o);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    return sum / total;
}

}  // namespace Content::Art
