#pragma once
// The layers under what moves, kept aside: the screen's fill and the first Depth() draw items
// of the frame, drawn into a screen-sized picture of their own, tile by tile, when a frame
// first needs them. A frame whose changes all lie above those items copies its dirty area
// from here and draws only the items above (a hint hand over a still picture, strokes on a
// canvas under a still palette), instead of drawing every layer under it again.
//
// The depth follows the frames: it drops to the first item that changed its look (the tiles
// go stale) and rises again once two changed frames in a row leave more items alone. An item
// below the depth whose texels alone changed (a canvas being painted under a brush that
// chases the finger) keeps the depth: only the screen part of those texels is drawn again
// into the picture, so the frame copies the rest of the canvas instead of filtering it again.
//
//   cache.Follow(FrameDiff::FirstChangedLook(previous, frame));
//   cache.Redraw(FrameDiff::TexelsChanged(oldItem, item, frame));  // items below Depth()
//   for (const RectInt& r : cache.TakeMissing(dirty)) drawLayersBelow(cache.Picture(), r);
//   cache.CopyTo(framebuffer, dirty);  // then draw the items from Depth() on
//   cache.FrameDrawn();                // once every dirty area of the frame is drawn

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/Texture.h"

namespace eng {

class CompositorCache {
public:
    static constexpr int kTile = 32;

    // The screen changed size (or the cache is no longer wanted): the picture goes.
    void Resize(int width, int height);
    // Every tile stale (a whole redraw, a new view); the depth stays.
    void Forget();
    // A frame whose items below `firstChanged` look the same as the frame before's.
    void Follow(std::size_t firstChanged);
    // `area` of the layers below the depth changed in place (an item's texels): it is drawn
    // again by the TakeMissing calls over it until FrameDrawn. The caller draws all of it in
    // the frame (it lies inside the frame's dirty areas).
    void Redraw(const RectInt& area);
    // Every dirty area of the frame has been drawn: the areas to draw again are done.
    void FrameDrawn() { redraw_.clear(); }
    // The tiles drawn from now on leave out `cover`, what item `id` above the depth covers
    // whole (it is drawn over them in every frame). Once it covers anything else, the
    // caller makes every tile stale (Forget, which forgets these too).
    void LeaveOut(std::uint64_t id, const RectInt& cover);
    const std::vector<std::pair<std::uint64_t, RectInt>>& LeftOut() const { return leftOut_; }
    // How many items, from the bottom, the picture holds (0: none, draw everything).
    std::size_t Depth() const { return depth_; }

    // The stale tiles over `area`, as rectangles (runs of tiles along a row, stacked where
    // rows have the same run), inside the screen, then the parts of the areas to draw again
    // that lie in `area`; the tiles count as current from now on, so the caller draws every
    // rectangle before reading.
    const std::vector<RectInt>& TakeMissing(const RectInt& area);
    Texture& Picture();
    // Copies `area` of the picture into the same place of `framebuffer`.
    void CopyTo(Texture& framebuffer, const RectInt& area) const;

private:
    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    std::unique_ptr<Texture> picture_;   // made when first drawn into
    std::vector<std::uint8_t> current_;  // per tile, row by row: drawn with today's layers
    std::vector<RectInt> missing_;
    std::vector<RectInt> redraw_;  // below the depth, changed in place this frame
    std::vector<std::pair<std::uint64_t, RectInt>> leftOut_;
    std::size_t depth_ = 0;
    std::size_t lastFirstChanged_ = 0;
};

}  // namespace eng
