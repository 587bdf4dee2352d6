#pragma once
// The grain textures that shade crayon and pencil colour, and the glitter flecks.
//
// A crayon or pencil pixel is the pen colour times the grain pixel at the same place, channel
// by channel and alpha included, so the grains are light grey where the colour goes on full
// and lower in alpha where the paper shows through. All three tile seamlessly: their noise
// lattices wrap around the texture edges.
//
// The getters hand out the same texture every call (treat it as read-only); its pixels are
// made when first used, or ahead a band of kGrainBandRows rows at a time
// (Texture::MakeNextBand). The Make functions build a fresh copy every call.

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kGrainSize = 1024;
inline constexpr int kGlitterSize = 256;
inline constexpr int kGrainBandRows = 32;

// Paper tooth under wax: mostly bright and opaque, speckled with small lighter gaps where the
// wax skips over the valleys of the paper.
eng::TexturePtr CrayonGrain();
eng::TexturePtr MakeCrayonGrain();

// Fine diagonal strokes, lighter overall than the crayon: graphite-soft colour with more paper
// showing between the strokes.
eng::TexturePtr PencilGrain();
eng::TexturePtr MakePencilGrain();

// Glitter flakes of varying brightness with a few four-pointed sparkles, opaque, grey so the
// glitter colour multiplies into it; the brightest flakes reach white.
eng::TexturePtr GlitterTexture();
eng::TexturePtr MakeGlitterTexture();

}  // namespace Content::Art
