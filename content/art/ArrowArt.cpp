/*
 * Draws the arrow as the union of two polygons inside a static's initialiser, so later calls share
 * one texture.
 */
#include "content/art/ArrowArt.h"

#include "content/art/Sdf.h"
#include "content/art/Sketch.h"

namespace Content::Art {

eng::TexturePtr HintArrow() {
    static const eng::TexturePtr arrow = [] {
        const float n = kHintArrowSize;
        const Vec2 head[] = {{n - 6, n / 2}, {n * 0.45f, n - 8}, {n * 0.45f, 8}};
        // The shaft runs to x = 32, past the head's back at 28.8, so the joined outline has no
        // seam.
        const Vec2 tail[] = {
            {8, n * 0.36f}, {n * 0.5f, n * 0.36f}, {n * 0.5f, n * 0.64f}, {8, n * 0.64f}};
        Sketch s(kHintArrowSize, kHintArrowSize);
        s.FillOutlined([&](Vec2 p) { return std::min(SdPolygon(p, head), SdPolygon(p, tail)); },
                       Rgb(255, 150, 40), Rgb(52, 40, 62), 4);
        return s.ToTexture("hint arrow");
    }();
    return arrow;
}

}  // namespace Content::Art
