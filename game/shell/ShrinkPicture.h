#pragma once
// A smaller copy of a picture for thumbnails: each new pixel is the average of the block of
// pixels it covers (weighted by how much of each it covers), colour weighted by opacity so
// transparent pixels never darken the edges.

#include "engine/gfx/Texture.h"

namespace Paint {

// The picture scaled down so that its longer side is at most `longSide` pixels, keeping
// its shape (at least 1 x 1); a picture already that small comes back as a plain copy.
eng::TexturePtr ShrinkToFit(const eng::Texture& picture, int longSide);

}  // namespace Paint
