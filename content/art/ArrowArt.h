#pragma once
// The little arrow at the edge of a zoomed-in picture that points the way to a part still to
// colour: a fat orange arrowhead with a dark outline, pointing right (+x), drawn by code on
// first use and shared after.

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kHintArrowSize = 64;

eng::TexturePtr HintArrow();

}  // namespace Content::Art
