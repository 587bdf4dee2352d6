#pragma once
// One renderer as a frame draws it: its quad on the screen, the texture rectangle stretched
// over it, its colours and shader, and the screen pixels it can touch. The compositor keeps
// the last frame's items to tell what changed.

#include <cstdint>

#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {

struct DrawItem {
    std::uint64_t id = 0;  // the renderer's
    int layer = 0, order = 0, index = 0;
    TexturePtr texture;
    std::uint64_t textureVersion = 0;
    RectInt source{};    // texels stretched over the quad
    Affine2 toScreen{};  // the unit square to screen pixels
    ColourF tint{};
    MaterialPtr material;
    std::uint64_t materialVersion = 0, materialTextures = 0;
    ColourF materialColour{};
    const Shader* shader = nullptr;
    RectInt clip{};
    RectInt bounds{};      // screen pixels the item can touch
    bool uniform = false;  // every texel of the source is uniformTexel
    Colour32 uniformTexel{};

    // The screen pixels that the part u0..u1 x v0..v1 of the unit square can touch, one pixel
    // wider on each side for the anti-aliased edge and the bilinear footprint; empty when the
    // quad lies absurdly far off.
    RectInt ScreenBox(float u0, float v0, float u1, float v1) const;
};

}  // namespace eng
