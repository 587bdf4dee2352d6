/*
 * Entry points for single samples: one wraps through a temporary RepeatSampler, the other clamps
 * to the whole texture.
 */
#include "engine/gfx/Sampling.h"

#include <algorithm>
#include <cmath>

namespace eng {

ColourF SampleRepeat(const Texture& texture, Vec2 uv) {
    return RepeatSampler(texture).At(uv);
}

ColourF SampleClamp(const Texture& texture, Vec2 uv) {
    // SampleBilinear needs a non-empty area, so an empty texture returns zeros here.
    if (texture.Width() <= 0 || texture.Height() <= 0) return {};
    return SampleBilinear(texture, uv.x * texture.Width(), uv.y * texture.Height(),
                          {0, 0, texture.Width(), texture.Height()});
}

}  // namespace eng
