#include "engine/gfx/Sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/BitCast.h"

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

bool SameBits(eng::ColourF a, eng::ColourF b) {
    auto bits = [](float v) { return eng::BitCast<std::uint32_t>(v); };
    return bits(a.r) == bits(b.r) && bits(a.g) == bits(b.g) && bits(a.b) == bits(b.b) &&
           bits(a.a) == bits(b.a);
}

// Many points at once give each point what At gives, to the bit: runs along one row (the
// row's work shared), the row changing within a run, a different row at every point, and
// points no float can place among them; over texels clear, opaque, part clear, and patches
// of one texel (where the taps agree).
TEST(RepeatSampler, ManyPointsAtOnceAsEachAlone) {
    eng::Texture texture(9, 6);
    std::uint32_t seed = 7;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint8_t alphas[] = {0, 255, 128, 17, 255};
            const eng::Colour32 c{static_cast<std::uint8_t>(seed >> 24),
                                  static_cast<std::uint8_t>(seed >> 16),
                                  static_cast<std::uint8_t>(seed >> 8), alphas[(seed >> 4) % 5]};
            texture.SetPixel(x, y, x < 3 && y < 3 ? eng::Colour32{40, 80, 120, 200} : c);
        }
    }
    const eng::RepeatSampler tiles(texture);
    std::vector<eng::Vec2> uv;
    for (float v : {0.1f, -0.37f, 2.9f, 123.4f}) {
        for (int i = 0; i < 50; ++i) uv.push_back({-1.3f + i * 0.061f, v});  // one row
    }
    for (int i = 0; i < 60; ++i) uv.push_back({0.013f * i, i < 30 ? 0.25f : 0.26f});
    for (int i = 0; i < 60; ++i) uv.push_back({0.7f - i * 0.029f, 0.31f * i - 4});
    for (int i = 0; i < 12; ++i) {  // a run of one row with points too far out among them
        const float far[] = {NAN, 3e9f, -INFINITY};
        uv.push_back({i % 4 == 2 ? far[i / 4] : 0.1f * i, 0.3f});
    }
    const float odd[] = {NAN, INFINITY, -INFINITY, 1e12f, -3e9f};
    for (float f : odd) {
        uv.push_back({f, 0.5f});
        uv.push_back({0.5f, f});
        uv.push_back({0.2f, 0.5f});  // a good point after an odd one, on the odd one's row
    }
    std::vector<eng::ColourF> many(uv.size());
    tiles.Many(uv.data(), static_cast<int>(uv.size()), many.data());
    for (size_t i = 0; i < uv.size(); ++i) {
        ASSERT_TRUE(SameBits(many[i], tiles.At(uv[i]))) << i << ": " << uv[i].x << ", " << uv[i].y;
    }
    eng::ColourF none[2] = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    eng::RepeatSampler(eng::Texture(0, 0)).Many(uv.data(), 2, none);
    EXPECT_TRUE(SameBits(none[0], {0, 0, 0, 0}) && SameBits(none[1], {0, 0, 0, 0}));
}

}  // namespace
