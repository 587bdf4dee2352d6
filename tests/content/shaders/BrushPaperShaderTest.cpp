#include "content/shaders/BrushPaperShader.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
