#pragma once
// The two colour types every canvas and material uses, and the exact rules that convert
// and compare them. Canvases depend on these rules bit for bit.

#include <cmath>
#include <cstdint>

#include "engine/math/Vec.h"

namespace eng {

struct ColourF {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(ColourF o) const {
        float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < kEqualityEpsilonSquared;
    }
};

// Bytes run r, g, b, a in memory; packed as 32 bits, r is the lowest byte.
struct Colour32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Colour32&) const = default;
};
static_assert(sizeof(Colour32) == 4);

// Clamp to 0..1, scale by 255, nearest integer with exact halves going to the even neighbour.
inline std::uint8_t ChannelToByte(float channel) {
    float product = channel < 0.0f ? 0.0f : (channel < 1.0f ? channel : 1.0f) * 255.0f;
    float whole = std::floor(product);
    if (product - whole == 0.5f) {
        return static_cast<std::uint8_t>(std::fmod(whole, 2.0f) == 0.0f ? whole : whole + 1.0f);
    }
    float shifted = product + 0.5f;  // single precision by rule; the build forbids fused ops
    return static_cast<std::uint8_t>(std::floor(shifted));
}

inline Colour32 ToColour32(ColourF c) {
    return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

// A true division by 255, not a multiplication by its reciprocal.
inline ColourF ToColourF(Colour32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

inline bool operator==(Colour32 a, ColourF b) { return ToColourF(a) == b; }

}  // namespace eng
