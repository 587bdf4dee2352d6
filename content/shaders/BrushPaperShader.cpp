#include "content/shaders/BrushPaperShader.h"

#include "content/art/Grains.h"
#include "engine/gfx/Sampling.h"
#include "engine/gfx/Shader.h"

namespace Content {

namespace {

constexpr float kTooth = 0.05f;          // how much the paper grain darkens the white
constexpr float kToothTileWorld = 6.0f;  // one grain tile across this many world units

void ShadeBrushPaper(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const eng::ColourF main = ctx.material.color;
    const eng::ColourF paper{1 + (main.r - 1) * kBrushPaperTint, 1 + (main.g - 1) * kBrushPaperTint,
                             1 + (main.b - 1) * kBrushPaperTint, 1};
    const eng::TexturePtr tooth = Content::Art::CrayonGrain();
    const eng::RepeatSampler grain(*tooth);
    for (int i = 0; i < span.count; ++i) {
        const eng::Vec2 w = span.world[i];
        const eng::ColourF g = grain.At({w.x / kToothTileWorld, w.y / kToothTileWorld});
        const float shade = 1 - kTooth + kTooth * (g.r + g.g + g.b) / 3 * g.a;
        const eng::ColourF t = span.texel[i];
        span.out[i] = {paper.r * t.r * ctx.tint.r * shade, paper.g * t.g * ctx.tint.g * shade,
                       paper.b * t.b * ctx.tint.b * shade, t.a * ctx.tint.a};
    }
}

}  // namespace

void RegisterBrushPaperShader() {
    if (!eng::Shaders::Find(kBrushPaperShader)) {
        // Pixel by pixel, the texel's alpha a factor of the output's: clear stays clear.
        eng::Shaders::Register(kBrushPaperShader, ShadeBrushPaper, false, true);
    }
}

}  // namespace Content
