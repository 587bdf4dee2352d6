#pragma once
// One picture of all the generated art, for looking it over: the grains as raw tiles and as
// crayon and pencil strokes on white paper, every pattern (shrunk, and at full size across
// its wrap-around corner, where a seam would show), the palettes, the swatches and the
// interface pieces, on a light chequer that shows transparency.

#include "engine/gfx/Texture.h"

namespace Content::Art {

eng::TexturePtr BuildContactSheet();

}  // namespace Content::Art
