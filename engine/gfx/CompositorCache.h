#pragma once
// The layers under what moves, kept aside: the screen's fill and the first Depth() draw items
// of the frame, drawn into a screen-sized picture of their own, tile by tile, when a frame
// first needs them. A frame whose changes all lie above those items copies its dirty area
// from here and draws only the items above (a hint hand over a still picture, strokes on a
// canvas under a still palette), instead of drawing every layer under it again.
//
// The depth follows the frames: it drops to the first item that changed (the tiles go stale)
// and rises again once two changed frames in a row leave more items alone.
//
//   cache.Follow(FrameDiff::FirstChange(previous, frame));
//   for (const RectInt& tile : cache.TakeMissing(dirty)) drawLayersBelow(cache.Picture(), tile);
//   cache.CopyTo(framebuffer, dirty);  // then draw the items from Depth() on

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // A frame whose items below `firstChanged` are the same as the frame before's.
    void Follow(std::size_t firstChanged);
    // How many items, from the bottom, the picture holds (0: none, draw everything).
    std::size_t Depth() const { return depth_; }

    // The stale tiles over `area`, as rectangles (runs of tiles along a row, stacked where
    // rows have the same run), inside the screen; they count as current from now on, so the caller draws them before reading.
    const std::vector<RectInt>& TakeMissing(const RectInt& area);
    Texture& Picture();
    // Copies `area` of the picture into the same place of `framebuffer`.
    void CopyTo(Texture& framebuffer, const RectInt& area) const;

private:
    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    std::unique_ptr<Texture> picture_;   // made when first drawn into
    std::vector<std::uint8_t> current_;  // per tile, row by row: drawn with today's layers
    std::vector<RectInt> missing_;
    std::size_t depth_ = 0;
    std::size_t lastFirstChanged_ = 0;
};

}  // namespace eng
