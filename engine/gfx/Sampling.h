#pragma once
// Texture sampling for the compositor and for shaders. Filtering happens in premultiplied
// form, so transparent texels (whatever colour they carry) never darken an edge; the result
// is given back as straight alpha.

#include "engine/gfx/Texture.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {

// Bilinear at texel coordinates (x, y) (texel centres at +0.5), clamped to `area`, which
// must be a non-empty rectangle inside the texture.
ColourF SampleBilinear(const Texture& texture, float x, float y, const RectInt& area);

// Bilinear at texture coordinates (0..1 across the texture), wrapping around (tiling).
ColourF SampleRepeat(const Texture& texture, Vec2 uv);
// The same, clamped at the edges.
ColourF SampleClamp(const Texture& texture, Vec2 uv);

}  // namespace eng
