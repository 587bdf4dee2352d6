#include "content/shaders/PaintShaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/Grains.h"
#include "engine/core/BitCast.h"
#include "engine/gfx/ColourLanes.h"
#include "engine/gfx/Sampling.h"
#include "engine/gfx/Shader.h"

namespace Content {

namespace {

constexpr const char* kBaseTex = "_BaseTex";
constexpr const char* kType = "_TYPE";
constexpr const char* kTiling = "_Tiling";
constexpr const char* kGlitterColour = "_Gliter_Color";
constexpr eng::ColourF kPaperWhite{1, 1, 1, 1};

using eng::lanes::F4;

eng::ColourF Times(eng::ColourF a, eng::ColourF b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// World units to tile coordinates for the tiling of a material (0 counts as 1).
eng::Vec2 TileScale(const eng::Material& m) {
    const eng::Vec4 t = m.GetVector(kTiling);
    const float x = m.HasVector(kTiling) && t.x != 0 ? t.x : 1;
    const float y = m.HasVector(kTiling) && t.y != 0 ? t.y : 1;
    return {x / kTileWorldSize, y / kTileWorldSize};
}

// The tile texture under each of a span's points (its world position mapped to tile
// coordinates by `toTile`), a chunk of points at a time through RepeatSampler::Many;
// body(i, tile position, sample) for every point i.
template <class ToTile, class Body>
void ForEachTileSample(const eng::RepeatSampler& tiles, const eng::ShadeSpan& span, ToTile&& toTile,
                       Body&& body) {
    constexpr int kChunk = 64;
    eng::Vec2 uv[kChunk];
    eng::ColourF g[kChunk];
    for (int start = 0; start < span.count; start += kChunk) {
        const int n = std::min(kChunk, span.count - start);
        for (int i = 0; i < n; ++i) uv[i] = toTile(span.world[start + i]);
        tiles.Many(uv, n, g);
        for (int i = 0; i < n; ++i) body(start + i, uv[i], g[i]);
    }
}

// World units to tile coordinates at `scale`.
auto Scaled(eng::Vec2 scale) {
    return [scale](eng::Vec2 w) { return eng::Vec2{w.x * scale.x, w.y * scale.y}; };
}

void ShadeRegion(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const eng::Material& m = ctx.material;
    const eng::ColourF main = Times(m.color, ctx.tint);
    const eng::TexturePtr base = m.GetTexture(kBaseTex);
    if (!base) {
        for (int i = 0; i < span.count; ++i) span.out[i] = Times(span.texel[i], main);
        return;
    }
    const eng::Vec2 scale = TileScale(m);
    const eng::RepeatSampler tiles(*base);
    const bool pattern = m.GetFloat(kType) >= 0.5f;
    const eng::ColourF tint{1 - kPatternTint + kPatternTint * main.r,
                            1 - kPatternTint + kPatternTint * main.g,
                            1 - kPatternTint + kPatternTint * main.b, 1};
    // The three colour channels in lanes, with the very operations of one channel each.
    const F4 colour{main.r, main.g, main.b, 0};
    const F4 tinted{tint.r, tint.g, tint.b, 0};
    const F4 paper{kPaperWhite.r, kPaperWhite.g, kPaperWhite.b, 0};
    ForEachTileSample(tiles, span, Scaled(scale), [&](int i, eng::Vec2, const eng::ColourF& g) {
        const eng::ColourF t = span.texel[i];
        const float alpha = t.a * main.a;
        const F4 texel{t.r, t.g, t.b, 0};
        const F4 grain{g.r, g.g, g.b, 0};
        F4 c;
        if (pattern) {
            c = grain * tinted * texel;
        } else {
            // Where the wax skips (low grain alpha) the paper shows through.
            c = paper + ((colour * texel) * grain - paper) * g.a;
        }
        span.out[i] = {c[0], c[1], c[2], alpha};
    });
}

// A stable pseudo-random 0..1 per glitter cell.
float CellPhase(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return (h & 0xffffu) / 65535.0f;
}

constexpr float kGlitterTileWorld = 1.6f;  // one glitter tile across this many world units
constexpr int kGlitterCells = 24;          // sparkle cells across a tile
constexpr float kTwinkleSpeed = 5.0f;
// A flake's brightness: the darkest flakes still show most of the colour.
constexpr float kGlitterFloor = 0.55f;
constexpr float kGlitterGain = 0.65f;

void ShadeGlitter(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const eng::Material& m = ctx.material;
    const eng::ColourF glitter =
        m.HasColour(kGlitterColour) ? m.GetColour(kGlitterColour) : kPaperWhite;
    const eng::ColourF main = Times(Times(m.color, ctx.tint), glitter);
    const eng::TexturePtr flakes =
        m.HasTexture(kBaseTex) ? m.GetTexture(kBaseTex) : Content::Art::GlitterTexture();
    const float time = static_cast<float>(ctx.time);
    const eng::RepeatSampler sparkle(*flakes);
    // A cell's beat is the same for all its pixels at one time, so each thread keeps the
    // beats it worked out (by the very same sums) for the cells of the rows it draws.
    struct Beat {
        int x = 0, y = 0;
        float time = 0, beat = 0;
        bool known = false;
    };
    constexpr int kBeats = 1024;  // 32 x 32 cells
    thread_local Beat beats[kBeats];
    const Beat* last = nullptr;  // the cell of the point before, most often this one's too
    // The three colour channels in lanes, with the very operations of one channel each.
    const F4 colour{main.r, main.g, main.b, 0};
    const F4 one{1, 1, 1, 1};
    const auto toTile = [](eng::Vec2 w) {
        return eng::Vec2{w.x / kGlitterTileWorld, w.y / kGlitterTileWorld};
    };
    ForEachTileSample(sparkle, span, toTile, [&](int i, eng::Vec2 uv, const eng::ColourF& g) {
        const int cx = static_cast<int>(std::floor(uv.x * kGlitterCells));
        const int cy = static_cast<int>(std::floor(uv.y * kGlitterCells));
        if (!last || last->x != cx || last->y != cy) {
            Beat& known = beats[(cx & 31) | (cy & 31) << 5];
            if (!known.known || known.x != cx || known.y != cy ||
                !eng::SameBitsExactly(known.time, time)) {
                // Each cell of flakes brightens and dims on its own beat.
                const float phase = CellPhase(cx, cy);
                known = {cx, cy, time,
                         0.5f + 0.5f * std::sin(time * kTwinkleSpeed + phase * 6.2831853f), true};
            }
            last = &known;
        }
        const float beat = last->beat;
        const float light = 0.8f + 0.4f * beat;
        // The bright flakes flash white.
        const float flash = g.r > 0.9f ? beat * beat * beat * (g.r - 0.9f) * 8 : 0;
        const eng::ColourF t = span.texel[i];
        // min(1, c * (floor + gain * flake) * light), then towards white by the flash.
        F4 v = colour * (kGlitterFloor + kGlitterGain * g.r) * light;
        v = v < one ? v : one;
        const F4 lit = (v + (one - v) * flash) * F4{t.r, t.g, t.b, 0};
        span.out[i] = {lit[0], lit[1], lit[2], t.a * main.a};
    });
}

constexpr float kPaperTooth = 0.07f;

void ShadePaper(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const eng::Material& m = ctx.material;
    const eng::ColourF main = Times(m.color, ctx.tint);
    const eng::TexturePtr grain =
        m.HasTexture(kBaseTex) ? m.GetTexture(kBaseTex) : Content::Art::CrayonGrain();
    const eng::Vec2 scale = TileScale(m);
    const eng::RepeatSampler tooth(*grain);
    ForEachTileSample(tooth, span, Scaled(scale), [&](int i, eng::Vec2, const eng::ColourF& g) {
        const float shade = 1 - kPaperTooth + kPaperTooth * (g.r + g.g + g.b) / 3 * g.a;
        const eng::ColourF t = span.texel[i];
        span.out[i] = {main.r * t.r * shade, main.g * t.g * shade, main.b * t.b * shade,
                       main.a * t.a};
    });
}

}  // namespace

void RegisterShaders() {
    if (eng::Shaders::Find(kRegionShader) && eng::Shaders::Find(kGlitterShader) &&
        eng::Shaders::Find(kPaperShader)) {
        return;
    }
    // Each works pixel by pixel with the texel's alpha a factor of the output alpha: clear
    // texels stay clear, so the compositor hands them only the pixels that show.
    constexpr bool kClearStaysClear = true;
    eng::Shaders::Register(kRegionShader, ShadeRegion, false, kClearStaysClear);
    eng::Shaders::Register(kGlitterShader, ShadeGlitter, true, kClearStaysClear);
    // The paper's alpha is the texel's times the material's and the renderer's.
    constexpr bool kOpaqueStaysOpaque = true;
    eng::Shaders::Register(kPaperShader, ShadePaper, false, kClearStaysClear, kOpaqueStaysOpaque);
}

}  // namespace Content
