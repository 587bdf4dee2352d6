#pragma once
// The magic page's two kernels written the plain, slow way, as their rules read: every pixel
// of the canvas is visited in turn, with no groups, no stroke box and no early exit. Tests
// hold the compute shader's kernels to it byte for byte; the game never uses it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Vec.h"

namespace PaintTest {

struct ReferenceStroke {
    eng::Vec4 previous, current;
    float brushSize = 20;
    eng::Vec4 brushColour{0, 0, 0, 1};
    bool texturePaint = false, colourBlend = false;
    float smoothing = 0.1f;
};

inline std::uint8_t ReferenceByte(float v) {
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    return static_cast<std::uint8_t>(v + 0.5f);
}

inline eng::Colour32 ReferenceInputTexel(const eng::Texture& input, int x, int y, int w, int h) {
    int ix = static_cast<int>((x + 0.5f) * input.Width() / w);
    int iy = static_cast<int>((y + 0.5f) * input.Height() / h);
    if (ix > input.Width() - 1) ix = input.Width() - 1;
    if (iy > input.Height() - 1) iy = input.Height() - 1;
    return input.GetPixel(ix, iy);
}

// "InitBackground": the colour over the picture at the colour's alpha.
inline void ReferenceInitBackground(eng::Texture& canvas, const eng::Texture& input,
                                    eng::Vec4 background) {
    const int w = canvas.Width(), h = canvas.Height();
    float a = background.w;
    if (a < 0) a = 0;
    if (a > 1) a = 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Colour32 in = ReferenceInputTexel(input, x, y, w, h);
            canvas.SetPixel(x, y,
                            {ReferenceByte(background.x * 255 * a + in.r * (1 - a)),
                             ReferenceByte(background.y * 255 * a + in.g * (1 - a)),
                             ReferenceByte(background.z * 255 * a + in.b * (1 - a)), 255});
        }
    }
}

// "Update": the capsule from the previous to the current position, its rim a share of the radius.
inline void ReferenceUpdate(eng::Texture& canvas, const eng::Texture& input,
                            const ReferenceStroke& s) {
    const int w = canvas.Width(), h = canvas.Height();
    const float radius = std::clamp(s.brushSize / 2, 0.5f, 4096.0f);
    const float rim = std::max(1.0f, radius * std::clamp(s.smoothing, 0.0f, 1.0f));
    const float ax = s.previous.x, ay = s.previous.y;
    const float dx = s.current.x - ax, dy = s.current.y - ay;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float t = 0;
            if (dx * dx + dy * dy > 0) {
                t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
                t = std::clamp(t, 0.0f, 1.0f);
            }
            const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
            const float distance = std::sqrt(ex * ex + ey * ey);
            float c = std::clamp((radius - distance) / rim, 0.0f, 1.0f);
            c = c * c * (3 - 2 * c);
            if (c <= 0) continue;

            const eng::Colour32 was = canvas.GetPixel(x, y);
            float r = s.brushColour.x * 255, g = s.brushColour.y * 255, b = s.brushColour.z * 255;
            float k = c * std::clamp(s.brushColour.w, 0.0f, 1.0f);
            if (s.texturePaint) {
                const eng::Colour32 in = ReferenceInputTexel(input, x, y, w, h);
                r = in.r;
                g = in.g;
                b = in.b;
                k = c;
            }
            if (s.colourBlend) {
                r = (r + was.r) / 2;
                g = (g + was.g) / 2;
                b = (b + was.b) / 2;
            }
            canvas.SetPixel(
                x, y,
                {ReferenceByte(was.r + (r - was.r) * k), ReferenceByte(was.g + (g - was.g) * k),
                 ReferenceByte(was.b + (b - was.b) * k),
                 ReferenceByte(was.a + (255.0f - was.a) * k)});
        }
    }
}

}  // namespace PaintTest
