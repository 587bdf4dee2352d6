#include "content/shaders/BrushPaperShader.h"

#include <algorithm>

#include "content/art/Grains.h"
#include "engine/gfx/Sampling.h"
#include "engine/gfx/Shader.h"

namespace Content {

namespace {

constexpr float kTooth = 0.05f;          // how much the paper grain darkens the white
constexpr float kToothTileWorld = 6.0f;  // one grain tile across this many world units

// The tooth texture, looked up once: every span of every frame asks for it.
const eng::Texture& Tooth() {
    static const eng::TexturePtr tooth = Content::Art::CrayonGrain();
    return *tooth;
}

void ShadeBrushPaper(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const eng::ColourF main = ctx.material.color;
    const eng::ColourF paper{1 + (main.r - 1) * kBrushPaperTint, 1 + (main.g - 1) * kBrushPaperTint,
                             1 + (main.b - 1) * kBrushPaperTint, 1};
    const eng::RepeatSampler grain(Tooth());
    // A chunk of points at a time: their tile coordinates, then the grain under all of them
    // at once (one texture row pair for a whole run along a screen row).
    constexpr int kChunk = 64;
    eng::Vec2 uv[kChunk];
    eng::ColourF g[kChunk];
    for (int start = 0; start < span.count; start += kChunk) {
        const int n = std::min(kChunk, span.count - start);
        const eng::Vec2* world = span.world + start;
        for (int i = 0; i < n; ++i)
            uv[i] = {world[i].x / kToothTileWorld, world[i].y / kToothTileWorld};
        grain.Many(uv, n, g);
        const eng::ColourF* texel = span.texel + start;
        eng::ColourF* out = span.out + start;
        for (int i = 0; i < n; ++i) {
            const float shade = 1 - kTooth + kTooth * (g[i].r + g[i].g + g[i].b) / 3 * g[i].a;
            const eng::ColourF t = texel[i];
            out[i] = {paper.r * t.r * ctx.tint.r * shade, paper.g * t.g * ctx.tint.g * shade,
                      paper.b * t.b * ctx.tint.b * shade, t.a * ctx.tint.a};
        }
    }
}

}  // namespace

void RegisterBrushPaperShader() {
    if (!eng::Shaders::Find(kBrushPaperShader)) {
        // Pixel by pixel, the output's alpha the texel's times the renderer's: clear stays
        // clear, and opaque stays opaque under an opaque renderer.
        eng::Shaders::Register(kBrushPaperShader, ShadeBrushPaper, false, true, true);
    }
}

}  // namespace Content
