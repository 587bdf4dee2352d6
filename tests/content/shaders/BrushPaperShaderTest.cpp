#include "content/shaders/BrushPaperShader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "content/art/Grains.h"
#include "engine/gfx/Sampling.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"

namespace {

using eng::ColourF;

// The paper under a crayon pick stays white to the eye: every channel within a few per cent
// of white, and only the picked colour's hue, faintly.
TEST(BrushPaperShader, APickedColourOnlyBreathesOnTheWhitePaper) {
    Content::RegisterBrushPaperShader();
    const eng::Shader* shader = eng::Shaders::Find(Content::kBrushPaperShader);
    ASSERT_NE(shader, nullptr);
    const struct {
        ColourF main;
    } cases[] = {{{1, 1, 1, 1}}, {{1, 0.5f, 0, 1}}, {{0, 0, 0, 1}}, {{0.1f, 0.2f, 0.9f, 1}}};
    for (const auto& c : cases) {
        eng::Material paper(Content::kBrushPaperShader);
        paper.color = c.main;
        const int count = 16;
        std::vector<ColourF> texel(count, ColourF{1, 1, 1, 1}), out(count);
        std::vector<eng::Vec2> uv(count), world(count);
        for (int i = 0; i < count; ++i) world[i] = {0.53f * i, 0.29f * i};
        shader->shade({paper, {1, 1, 1, 1}, 0},
                      {count, texel.data(), uv.data(), world.data(), out.data()});
        for (const ColourF& p : out) {
            for (float channel : {p.r, p.g, p.b}) EXPECT_GT(channel, 0.9f);
            EXPECT_EQ(p.a, 1);
            // Brighter where the picked colour is brighter: the tint leans its way.
            if (c.main.r > c.main.b) {
                EXPECT_GE(p.r, p.b);
            }
        }
    }
}

bool SameBits(ColourF a, ColourF b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every pixel as the paper's rule says, one at a time, to the bit: the tooth sampled at the
// world position over six world units, darkening the faintly tinted white by its grey and
// alpha. Runs along one row, rows changing within a span, and spans longer than a chunk.
TEST(BrushPaperShader, EachPixelAsThePlainRuleGivesIt) {
    Content::RegisterBrushPaperShader();
    const eng::Shader* shader = eng::Shaders::Find(Content::kBrushPaperShader);
    ASSERT_NE(shader, nullptr);
    eng::Material paper(Content::kBrushPaperShader);
    paper.color = {0.8f, 0.3f, 0.6f, 1};
    const ColourF tint{0.9f, 1, 0.7f, 0.5f};
    std::vector<eng::Vec2> world;
    for (int i = 0; i < 300; ++i) world.push_back({-4.1f + 0.0139f * i, 1.37f});
    for (int i = 0; i < 100; ++i) world.push_back({2.5f + 0.07f * i, i < 50 ? -8.2f : 0.04f * i});
    const int count = static_cast<int>(world.size());
    std::vector<ColourF> texel(world.size()), out(world.size());
    for (int i = 0; i < count; ++i) texel[i] = {1, 0.5f + (i % 7) * 0.07f, 1, (i % 3) / 2.0f};
    std::vector<eng::Vec2> uv(world.size());
    shader->shade({paper, tint, 0}, {count, texel.data(), uv.data(), world.data(), out.data()});
    const eng::TexturePtr tooth = Content::Art::CrayonGrain();
    const float kTint = Content::kBrushPaperTint;
    const ColourF white{1 + (paper.color.r - 1) * kTint, 1 + (paper.color.g - 1) * kTint,
                        1 + (paper.color.b - 1) * kTint, 1};
    for (int i = 0; i < count; ++i) {
        const ColourF g = eng::SampleRepeat(*tooth, {world[i].x / 6.0f, world[i].y / 6.0f});
        const float shade = 1 - 0.05f + 0.05f * (g.r + g.g + g.b) / 3 * g.a;
        const ColourF t = texel[i];
        const ColourF want{white.r * t.r * tint.r * shade, white.g * t.g * tint.g * shade,
                           white.b * t.b * tint.b * shade, t.a * tint.a};
        ASSERT_TRUE(SameBits(out[i], want)) << "pixel " << i;
    }
}

}  // namespace
