/*
 * Pins down the numeric rules of colour conversion and comparison with tables of exact inputs and
 * results. The cases sit on the borders, such as exact halves and values just at a tolerance,
 * because a small change in the arithmetic would show there first.
 */
#include <gtest/gtest.h>

#include "game/shell/PaintUtility.h"

namespace {

using Paint::Colour32;
using Paint::ColourF;
using Paint::Vec2;

struct ChannelCase {
    float channel;
    int expected;
};

// Exact halves go to the even neighbour; everything else rounds half up in single precision.
TEST(ColourRules, FloatChannelToByte) {
    const ChannelCase cases[] = {
        {0.5f, 128},          // 127.5 is an exact half: even neighbour
        {128.5f / 255, 128},  // 128.5 -> 128
        {2.5f / 255, 2},      // 2.5 -> 2
        {0.5f / 255, 0},      // 0.5 -> 0
        {0.25f, 64},         {0.75f, 191}, {1.0f, 255},     {0.0f, 0},
        {-0.1f, 0},          {1.5f, 255},  {3.5f / 255, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::ChannelToByte(c.channel), c.expected) << "channel " << c.channel;
    }
}

TEST(ColourRules, OpaqueWhite) {
    EXPECT_EQ(Paint::ToColour32(ColourF{1, 1, 1, 1}), (Colour32{255, 255, 255, 255}));
}

TEST(ColourRules, ByteToFloatAndBackIsIdentity) {
    // Covers all 256 byte values, so no byte may drift by one on the way to float and back. The
    // float must equal v / 255.0f exactly, not nearly.
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<std::uint8_t>(v);
        Colour32 c{b, b, b, b};
        EXPECT_EQ(Paint::ToColour32(Paint::ToColourF(c)), c) << v;
        EXPECT_EQ(Paint::ToColourF(c).r, v / 255.0f);
    }
}

TEST(ColourRules, EqualityThreshold) {
    struct Case {
        Vec2 a, b;
        bool equal;
    };
    // The tolerance is strict: a difference of 9e-6 still counts as equal, while 1e-5 itself does
    // not.
    const Case cases[] = {
        {{0, 0}, {9e-6f, 0}, true},
        {{0, 0}, {1e-5f, 0}, false},
        {{3, 4}, {3, 4}, true},
        {{1, 1}, {1, 1.001f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_TRUE((Colour32{255, 0, 0, 255}) == (ColourF{1, 0, 0, 1}));
    EXPECT_FALSE((ColourF{1, 0, 0, 1}) == (ColourF{1, 0.01f, 0, 1}));
}

}  // namespace
