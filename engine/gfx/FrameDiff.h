#pragma once
// Works out which parts of the screen a frame must draw again, from the last frame's draw list
// and this one's: the old and new screen boxes of every renderer that appeared, went, moved,
// changed colour, material, shader, clip or draw order; for a texture that was applied, only
// the screen part its applied rectangle reaches; and the whole box of anything an animated
// shader draws.
//
//   const RectInt dirty = FrameDiff::ChangedArea(previous, current);

#include <cstddef>

#include "engine/gfx/DirtyRects.h"
#include "engine/gfx/DrawList.h"

namespace eng {

class FrameDiff {
public:
    // The screen rectangle to draw again (unclipped; empty when nothing changed).
    static RectInt ChangedArea(const DrawList& before, const DrawList& now);
    // The same, as a few rectangles (cut to the list's area), added to `dirty`.
    static void ChangedAreas(const DrawList& before, const DrawList& now, DirtyRects& dirty);

    // How many items from the bottom of `now` are the same renderers, in the same order, with
    // the same look as in `before` (the index of the first that is new, gone, moved, restyled
    // or animated; the item count when none is). An item whose texture's texels alone changed
    // counts as the same: its changed part is drawn again where it lies (TexelsChanged).
    static std::size_t FirstChangedLook(const DrawList& before, const DrawList& now);

    // The screen pixels of `item` whose texels changed since `old`, the same renderer drawn
    // with the same look the frame before: empty when its texture's version is the same, its
    // whole box when the texture did not say which texels.
    static RectInt TexelsChanged(const DrawItem& old, const DrawItem& item, const DrawList& now);

    // The screen pixels of `item` that texels `texels` of its texture reach, through the
    // bilinear filter too.
    static RectInt TexelsOnScreen(const DrawItem& item, RectInt texels);
};

}  // namespace eng
