#include "content/art/Grains.h"

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "content/art/ArtMath.h"
#include "engine/gfx/ParallelRows.h"

namespace Content::Art {

namespace {

eng::Colour32 GreyAlpha(float grey, float alpha) {
    std::uint8_t g = eng::ChannelToByte(grey);
    return {g, g, g, eng::ChannelToByte(alpha)};
}

eng::TexturePtr Named(int size, std::vector<eng::Colour32> pixels, const char* name) {
    auto texture = std::make_shared<eng::Texture>(size, size, std::move(pixels));
    texture->SetName(name);
    return texture;
}

// Wrapped difference a - b on a ring of `size`, in -size/2 .. size/2.
float WrapDelta(float a, float b, float size) {
    float d = a - b;
    if (d > size * 0.5f) d -= size;
    if (d < -size * 0.5f) d += size;
    return d;
}

// Each grain's rows [first, end), into the whole texture's pixel array.
void CrayonGrainRows(std::span<eng::Colour32> pixels, int first, int end) {
    const int n = kGrainSize;
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < n; ++x) {
            float px = static_cast<float>(x), py = static_cast<float>(y);
            // Paper tooth: bumps two to four pixels across; wax misses the deepest valleys.
            float tooth = TileFbm(px, py, n, 256, 2, 11u);
            // Wax drags sideways: a faint horizontal grain in the deposit.
            float drag = TileNoise(px / 32.0f, py / 2.0f, n / 32, n / 2, 12u);
            // Pressure varies over larger patches, so the skips gather a little in places.
            float patch = TileFbm(px, py, n, 16, 2, 13u);
            float threshold = 0.31f + 0.10f * (patch - 0.5f) + 0.10f * (drag - 0.5f);
            float skip = 1.0f - SmoothStep(threshold - 0.06f, threshold + 0.02f, tooth);
            float ridge = SmoothStep(0.45f, 0.8f, tooth);
            float grey = 1.0f - 0.09f * ridge - 0.07f * drag * patch;
            float alpha = (0.90f + 0.10f * patch) * (1.0f - 0.75f * skip);
            pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * n] = GreyAlpha(grey, alpha);
        }
    }
}

void PencilGrainRows(std::span<eng::Colour32> pixels, int first, int end) {
    const int n = kGrainSize;
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < n; ++x) {
            float px = static_cast<float>(x), py = static_cast<float>(y);
            // Along and across the diagonal strokes; both lattices wrap every n pixels, so the
            // strokes carry on over the texture edges.
            float along = px + py, across = px - py;
            float strokes = 0.6f * TileNoise(along / 64.0f, across / 4.0f, n / 64, n / 4, 21u) +
                            0.4f * TileNoise(along / 32.0f, across / 2.0f, n / 32, n / 2, 22u);
            float tooth = TileFbm(px, py, n, 256, 2, 23u);
            float lay = SmoothStep(0.28f, 0.78f, strokes);
            float grey = 1.0f - 0.10f * lay;
            float alpha = (0.38f + 0.55f * lay) * (0.72f + 0.28f * tooth);
            pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * n] = GreyAlpha(grey, alpha);
        }
    }
}

void GlitterRows(std::span<eng::Colour32> pixels, int first, int end) {
    const int n = kGlitterSize;
    const int cell = 8, cells = n / cell;
    // Sparkle centres, placed by hash.
    const int sparkles = 9;
    float sx[sparkles], sy[sparkles], sl[sparkles];
    for (int i = 0; i < sparkles; ++i) {
        sx[i] = Hash01(i, 0, 31u) * n;
        sy[i] = Hash01(i, 1, 31u) * n;
        sl[i] = 6.0f + 8.0f * Hash01(i, 2, 31u);
    }
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < n; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            int cx = x / cell, cy = y / cell;
            // Flakes are the cells of a jittered grid (Voronoi), looked up with wrap-around.
            // The nearest two found by squared distance; only theirs are taken as lengths.
            float n1 = 1e18f, n2 = 1e18f;
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            std::uint32_t id = 0;
            for (int j = -1; j <= 1; ++j) {
                for (int i = -1; i <= 1; ++i) {
                    auto wx = static_cast<std::uint32_t>(WrapIndex(cx + i, cells));
                    auto wy = static_cast<std::uint32_t>(WrapIndex(cy + j, cells));
                    float fx = (cx + i + Hash01(wx, wy, 32u)) * cell;
                    float fy = (cy + j + Hash01(wx, wy, 33u)) * cell;
                    const float ex = px - fx, ey = py - fy, d2 = ex * ex + ey * ey;
                    if (d2 < n1) {
                        n2 = n1, x2 = x1, y2 = y1;
                        n1 = d2, x1 = ex, y1 = ey;
                        id = wx + wy * cells;
                    } else if (d2 < n2) {
                        n2 = d2, x2 = ex, y2 = ey;
                    }
                }
            }
            const float f1 = std::hypot(x1, y1), f2 = std::hypot(x2, y2);
            float h = Hash01(id, 7, 34u);
            float flake = h > 0.86f ? 1.0f : 0.42f + 0.42f * Hash01(id, 8, 35u);
            float edge = SmoothStep(0.0f, 1.5f, f2 - f1);
            float grey = flake * (0.75f + 0.25f * edge);
            for (int i = 0; i < sparkles; ++i) {
                float dx = std::fabs(WrapDelta(px, sx[i], n)),
                      dy = std::fabs(WrapDelta(py, sy[i], n));
                // Away from a sparkle its rays are nothing and its glow is under e^-2, less
                // than the dullest flake (0.315): it changes nothing, and its exp is skipped.
                const bool offRays = (dx >= sl[i] || dy >= 1.2f) && (dy >= sl[i] || dx >= 1.2f);
                if (offRays && (dx * dx + dy * dy) / 4.5f >= 2.0f) continue;
                float glow = std::exp(-(dx * dx + dy * dy) / 4.5f);
                float rayX = Clamp01(1.0f - dx / sl[i]) * Clamp01(1.0f - dy / 1.2f);
                float rayY = Clamp01(1.0f - dy / sl[i]) * Clamp01(1.0f - dx / 1.2f);
                grey = std::max(grey, std::min(1.0f, glow + rayX + rayY));
            }
            pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * n] = GreyAlpha(grey, 1.0f);
        }
    }
}

using RowsFn = void (*)(std::span<eng::Colour32>, int, int);

// Rows [first, end) on several threads at once.
void RowsInParallel(RowsFn rows, int size, std::span<eng::Colour32> pixels, int first, int end) {
    eng::ForRowsInParallel(first, end, size, [&](int a, int b) { rows(pixels, a, b); });
}

eng::TexturePtr MadeAtOnce(int size, RowsFn rows, const char* name) {
    std::vector<eng::Colour32> pixels(static_cast<size_t>(size) * size);
    RowsInParallel(rows, size, pixels, 0, size);
    return Named(size, std::move(pixels), name);
}

eng::TexturePtr MadeInBands(int size, RowsFn rows, const char* name) {
    auto texture = eng::Texture::MadeInBands(
        size, size, kGrainBandRows,
        [rows, size](std::span<eng::Colour32> pixels, int first, int end) {
            RowsInParallel(rows, size, pixels, first, end);
        });
    texture->SetName(name);
    return texture;
}

}  // namespace

eng::TexturePtr MakeCrayonGrain() {
    return MadeAtOnce(kGrainSize, CrayonGrainRows, "crayon grain");
}

eng::TexturePtr MakePencilGrain() {
    return MadeAtOnce(kGrainSize, PencilGrainRows, "pencil grain");
}

eng::TexturePtr MakeGlitterTexture() {
    return MadeAtOnce(kGlitterSize, GlitterRows, "glitter");
}

eng::TexturePtr CrayonGrain() {
    static eng::TexturePtr texture = MadeInBands(kGrainSize, CrayonGrainRows, "crayon grain");
    return texture;
}

eng::TexturePtr PencilGrain() {
    static eng::TexturePtr texture = MadeInBands(kGrainSize, PencilGrainRows, "pencil grain");
    return texture;
}

eng::TexturePtr GlitterTexture() {
    static eng::TexturePtr texture = MadeInBands(kGlitterSize, GlitterRows, "glitter");
    return texture;
}

}  // namespace Content::Art
