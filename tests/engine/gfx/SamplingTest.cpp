#include "engine/gfx/Sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// The tiling sample as plain arithmetic: bilinear between the four texels around the point,
// their indices wrapped by the remainder.
eng::ColourF TiledByDivision(const eng::Texture& t, eng::Vec2 uv) {
    const int w = t.Width(), h = t.Height();
    const float fx = uv.x * w - 0.5f, fy = uv.y * h - 0.5f;
    const float flx = std::floor(fx), fly = std::floor(fy);
    auto wrap = [](long v, int n) { return static_cast<int>(((v % n) + n) % n); };
    const long ix = static_cast<long>(flx), iy = static_cast<long>(fly);
    const auto px = t.Pixels();
    return eng::sampling::Mix(px[wrap(ix, w) + wrap(iy, h) * w],
                              px[wrap(ix + 1, w) + wrap(iy, h) * w],
                              px[wrap(ix, w) + wrap(iy + 1, h) * w],
                              px[wrap(ix + 1, w) + wrap(iy + 1, h) * w], fx - flx, fy - fly);
}

bool Same(eng::ColourF a, eng::ColourF b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Within a tile, a tile or two away on either side, and far off: the same colour as the
// remainder gives, to the last bit; a point no float can place is transparent.
TEST(RepeatSampler, WrapsAsTheRemainderDoesNearAndFar) {
    eng::Texture texture(7, 5);
    std::uint32_t seed = 99;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            seed = seed * 1664525u + 1013904223u;
            texture.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                 static_cast<std::uint8_t>(seed >> 8),
                 static_cast<std::uint8_t>(seed % 3 == 0 ? 0 : 255)});
        }
    }
    const eng::RepeatSampler tiles(texture);
    const float starts[] = {0.0f, 0.93f, -0.4f, 1.7f, -2.3f, 3.1f, -57.25f, 1234.5f};
    int checked = 0;
    for (float u0 : starts) {
        for (float v0 : starts) {
            for (int i = 0; i < 40; ++i) {
                const eng::Vec2 uv{u0 + i * 0.037f, v0 - i * 0.051f};
                const eng::ColourF want = TiledByDivision(texture, uv);
                ASSERT_TRUE(Same(tiles.At(uv), want)) << uv.x << ", " << uv.y;
                ASSERT_TRUE(Same(eng::SampleRepeat(texture, uv), want)) << uv.x << ", " << uv.y;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 8 * 8 * 40);
    EXPECT_TRUE(Same(tiles.At({NAN, 0.5f}), {0, 0, 0, 0}));
    EXPECT_TRUE(Same(tiles.At({0.5f, 1e12f}), {0, 0, 0, 0}));
    EXPECT_TRUE(Same(eng::RepeatSampler(eng::Texture(0, 0)).At({0.5f, 0.5f}), {0, 0, 0, 0}));
}

}  // namespace
