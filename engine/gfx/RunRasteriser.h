#pragma once
// Draws draw items into a framebuffer, one row at a time in runs of at most kRun pixels: the
// quad's anti-aliased edges, its texels (one fetch where pixels meet texel centres, bilinear
// otherwise), its shader, and the blend over what is there. The default sprite shader is
// drawn by a fused loop, pixel for pixel the same as calling it. Through an unturned quad a
// pixel's bilinear taps along x depend on its column alone (and along y on its row): they
// are worked out once a column per draw, from the very sums a run uses.
//
// Draw() may run on several threads at once, for any shader: each thread has scratch rows of
// its own, and shaders only read what they are handed.
//
//   RunRasteriser::Fill(framebuffer, dirty, view, bar, clear);
//   RunRasteriser::Draw(item, item.bounds.Intersect(dirty), {framebuffer, screenToWorld, time});

#include "engine/gfx/DrawItem.h"
#include "engine/gfx/Sampling.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"

namespace eng {

class RunRasteriser {
public:
    // The longest run: its scratch rows stay in the first-level cache.
    static constexpr int kRun = 256;

    // What a frame is drawn into: the framebuffer, the world position of its pixels (for
    // shaders that read it), and the world's time.
    struct Target {
        Texture& framebuffer;
        Affine2 screenToWorld;
        double time = 0;
        // Works out every bilinear pixel's taps on its own, even where a quad's columns share
        // them: the general way, against which the shortcut is checked.
        bool tapsPerPixel = false;
    };

    // Draws the pixels of `item` that lie in `area` (inside the framebuffer) over what is there.
    static void Draw(const DrawItem& item, const RectInt& area, const Target& target);

    // The screen pixels `item` draws over entirely, whatever lies under them: the inside of an
    // unturned quad (two pixels in from its edges, where the coverage is whole) of one opaque
    // texel, under opaque colours, with a shader that keeps opaque texels opaque; empty if none.
    static RectInt CoveredWhole(const DrawItem& item);

    // Paints `area` of the framebuffer `clear` inside `view` and `bar` outside it.
    static void Fill(Texture& framebuffer, const RectInt& area, const RectInt& view, Colour32 bar,
                     Colour32 clear);
    // Replaces `area` of the framebuffer by `source` stretched over it, filtered.
    static void Stretch(const Texture& source, Texture& framebuffer, const RectInt& area);

private:
    // The run of n pixels from (xs, y), of which pixels from..to-1 are drawn; row points at
    // its first pixel. Runs start at fixed places along each row of a quad, so that every
    // pixel is worked out from the same sums whatever area is redrawn. For an unturned quad,
    // columns[i - from] holds pixel i's bilinear taps along x and cover[i - from] its edge
    // coverage along u (both null otherwise).
    struct Run {
        int xs, y, n;
        Colour32* row;
        int from, to;
        const sampling::Taps* columns = nullptr;
        const float* cover = nullptr;
    };
    static void DrawShadedRun(const DrawItem& item, const Affine2& inv, float ku, float kv,
                              const ShadeContext& context, const Affine2& screenToWorld,
                              const Run& run);
    static void DrawTintedRun(const DrawItem& item, const Affine2& inv, float ku, float kv,
                              ColourF tint, const Run& run);
    static void DrawUniformRun(const DrawItem& item, const Affine2& inv, float ku, float kv,
                               ColourF tint, const Run& run);
};

}  // namespace eng
