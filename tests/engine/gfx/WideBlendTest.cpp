#include "engine/gfx/WideBlend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/RunRasteriser.h"

namespace {

using eng::Colour32;
using eng::RectInt;

constexpr int kW = 120, kH = 12;

// Opaque, part clear and clear texels, and runs of equal ones (drawn as the texel itself).
std::shared_ptr<eng::Texture> MixedTexture() {
    std::vector<Colour32> pixels;
    for (int i = 0; i < 11 * 7; ++i) {
        const std::uint8_t alpha = i % 3 == 0   ? 255
                                   : i % 5 == 0 ? 0
                                                : static_cast<std::uint8_t>(23 * i);
        const bool flat = i % 11 < 4;
        pixels.push_back({static_cast<std::uint8_t>(flat ? 180 : 37 * i),
                          static_cast<std::uint8_t>(flat ? 20 : 250 - 3 * i),
                          static_cast<std::uint8_t>(flat ? 90 : 11 * i),
                          flat ? std::uint8_t{255} : alpha});
    }
    return std::make_shared<eng::Texture>(11, 7, pixels);
}

// What is there before the draw: every colour and alpha, so the blend's every term counts.
void PaintBackground(eng::Texture& t) {
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            t.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 13 + y), static_cast<std::uint8_t>(200 - x),
                 static_cast<std::uint8_t>(y * 21), static_cast<std::uint8_t>(x * 7 + y * 40)});
        }
    }
}

// Quads from 1 to 21 pixels wide (runs ending in every length of a last group of eight), at
// fractional places, white and tinted: the eight-at-a-time blend draws every pixel exactly as
// the one-pixel loop does, over whatever is there, and leaves the pixels past the quad alone.
TEST(WideBlend, DrawsWhatThePixelLoopDrawsForRunsOfEveryLength) {
    const auto texture = MixedTexture();
    const eng::ColourF white{1, 1, 1, 1}, tinted{0.7f, 1, 0.4f, 0.6f};
    int cases = 0, changed = 0;
    for (const eng::ColourF& tint : {white, tinted}) {
        for (int width = 1; width <= 21; ++width) {
            eng::DrawItem item;
            item.source = {0, 0, texture->Width(), texture->Height()};
            item.texture = texture;
            item.toScreen = {width + 0.37f, 0, 0, 9.6f, 40.29f, 1.15f};
            item.tint = tint;
            item.material = eng::Renderer::DefaultMaterial();
            item.materialColour = item.material->color;
            item.shader = &eng::Shaders::Default();
            item.bounds = item.ScreenBox(0, 0, 1, 1).Intersect({0, 0, kW, kH});
            eng::Texture eightWide(kW, kH), perPixel(kW, kH), before(kW, kH);
            for (eng::Texture* t : {&eightWide, &perPixel, &before}) PaintBackground(*t);
            eng::RunRasteriser::Draw(item, item.bounds, {eightWide, {}, 0});
            eng::RunRasteriser::Target onePixel{perPixel, {}, 0};
            onePixel.tapsPerPixel = true;
            eng::RunRasteriser::Draw(item, item.bounds, onePixel);
            int differing = 0, outside = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    differing += eightWide.GetPixel(x, y) != perPixel.GetPixel(x, y);
                    const RectInt& b = item.bounds;
                    const bool in = x >= b.x && x < b.Right() && y >= b.y && y < b.Top();
                    outside += !in && eightWide.GetPixel(x, y) != before.GetPixel(x, y);
                    changed += in && eightWide.GetPixel(x, y) != before.GetPixel(x, y);
                }
            }
            EXPECT_EQ(differing, 0) << "width " << width;
            EXPECT_EQ(outside, 0) << "width " << width;
            ++cases;
        }
    }
    EXPECT_EQ(cases, 42);
    EXPECT_GT(changed, 42 * 8);  // every quad drew something
}

}  // namespace
