#pragma once
// The screen parts of a draw item where its texels can show: the blocks of its texture that
// hold a texel that is not transparent (Texture::ShowingBlocks), taken to the screen through
// the bilinear filter and gathered into cells of kCell x kCell screen pixels, whose runs
// along each row of cells go to the dirty list. A sprite whose shader keeps clear texels
// clear draws nothing anywhere else, so where it is restyled in place or animated (a region
// tapped with a new colour, a region glittering) only these parts change on the screen.
//
//   if (ShowingParts::OnlyWhereShowing(old, item)) ShowingParts::Add(item, dirty);

#include <cstdint>
#include <vector>

#include "engine/gfx/DirtyRects.h"
#include "engine/gfx/DrawItem.h"

namespace eng {

class ShowingParts {
public:
    static constexpr int kCell = 32;

    // Whether `old` and `item`, the same renderer in two frames, draw the same texels over the
    // same screen pixels through shaders that keep clear texels clear: then whatever else
    // changed between them changes the screen only where those texels show.
    static bool OnlyWhereShowing(const DrawItem& old, const DrawItem& item);
    // Adds the parts of `item` where its texels can show to `dirty`.
    static void Add(const DrawItem& item, DirtyRects& dirty);
};

}  // namespace eng
