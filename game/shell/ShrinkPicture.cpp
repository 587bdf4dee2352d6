/*
 * Shrinks a picture by area averaging. The output size comes first, then each output pixel is
 * mapped back to a block of the source, whose edges may cut through pixels, and Overlap gives the
 * share of each pixel that counts.
 */
#include "game/shell/ShrinkPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Paint {

namespace {

// How much of source cell `i` (of width 1) lies in [from, to).
double Overlap(int i, double from, double to) {
    // For cell 2 and the range 2.5 to 5 this is 3 - 2.5 = 0.5; cells outside the range would come
    // out negative and are held at 0.
    return std::max(0.0, std::min<double>(i + 1, to) - std::max<double>(i, from));
}

}  // namespace

eng::TexturePtr ShrinkToFit(const eng::Texture& picture, int longSide) {
    const int w = picture.Width(), h = picture.Height();
    longSide = std::max(longSide, 1);
    if (w <= longSide && h <= longSide) {
        return std::make_shared<eng::Texture>(w, h, picture.GetPixels());
    }
    const double scale = static_cast<double>(longSide) / std::max(w, h);
    // 1000 x 500 with a long side of 300 gives 300 x 150. For 1000 x 1 the height rounds to 0, and
    // the clamp lifts it to 1.
    const int outW = std::clamp(static_cast<int>(std::lround(w * scale)), 1, longSide);
    const int outH = std::clamp(static_cast<int>(std::lround(h * scale)), 1, longSide);
    // Taken from the rounded sizes, not from `scale`, so the blocks together span the whole
    // source.
    const double stepX = static_cast<double>(w) / outW, stepY = static_cast<double>(h) / outH;
    std::vector<eng::Colour32> out(static_cast<size_t>(outW) * outH);
    const auto pixels = picture.Pixels();
    for (int oy = 0; oy < outH; ++oy) {
        const double y0 = oy * stepY, y1 = y0 + stepY;
        for (int ox = 0; ox < outW; ++ox) {
            const double x0 = ox * stepX, x1 = x0 + stepX;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            // Rounding can push the last block's end just past the picture, so the loop also stops
            // at `h`.
            for (int y = static_cast<int>(y0); y < std::min(h, static_cast<int>(std::ceil(y1)));
                 ++y) {
                const double wy = Overlap(y, y0, y1);
                for (int x = static_cast<int>(x0); x < std::min(w, static_cast<int>(std::ceil(x1)));
                     ++x) {
                    const double weight = wy * Overlap(x, x0, x1);
                    const eng::Colour32 c = pixels[static_cast<size_t>(y) * w + x];
                    const double alpha = weight * c.a;
                    r += alpha * c.r;
                    g += alpha * c.g;
                    b += alpha * c.b;
                    a += alpha;
                    area += weight;
                }
            }
            eng::Colour32& o = out[static_cast<size_t>(oy) * outW + ox];
            // An opaque red pixel averaged equally with a clear one stays full red with alpha 128.
            // A wholly clear block has no colour to divide out.
            if (a > 0) {
                o.r = static_cast<std::uint8_t>(std::lround(r / a));
                o.g = static_cast<std::uint8_t>(std::lround(g / a));
                o.b = static_cast<std::uint8_t>(std::lround(b / a));
            }
            o.a = area > 0 ? static_cast<std::uint8_t>(std::lround(a / area)) : 0;
        }
    }
    return std::make_shared<eng::Texture>(outW, outH, std::move(out));
}

}  // namespace Paint
