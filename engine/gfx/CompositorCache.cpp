/*
 * Keeps a picture of the frame's lowest layers, those below depth_, so they can be copied rather
 * than drawn again. Follow picks how many layers, TakeMissing names the areas still lacking, the
 * caller draws those into Picture, and CopyTo copies the result out. current_ holds one flag per
 * tile, and Forget clears them all when the picture no longer fits its layers.
 */
#include "engine/gfx/CompositorCache.h"

#include <algorithm>
#include <cstring>

namespace eng {

void CompositorCache::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    picture_.reset();
    current_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, 0);
    redraw_.clear();
    leftOut_.clear();
}

void CompositorCache::Forget() {
    std::fill(current_.begin(), current_.end(), 0);
    redraw_.clear();  // every tile is drawn whole anyway
    leftOut_.clear();
}

// An id seen with two covers is kept twice; Compositor then finds one that no longer matches and
// forgets the picture.
void CompositorCache::LeaveOut(std::uint64_t id, const RectInt& cover) {
    for (const auto& [known, rect] : leftOut_) {
        if (known == id && rect == cover) return;
    }
    leftOut_.emplace_back(id, cover);
}

// A change below depth_ lowers it at once; it rises only when two calls running lie above it, to
// the lower of them: at depth_ 2, calls of 5 and then 7 give 5.
void CompositorCache::Follow(std::size_t firstChanged) {
    const std::size_t before = lastFirstChanged_;
    lastFirstChanged_ = firstChanged;
    if (firstChanged < depth_) {
        depth_ = firstChanged;
        Forget();
    } else if (firstChanged > depth_ && before > depth_) {
        depth_ = std::min(firstChanged, before);
        Forget();
    }
}

void CompositorCache::Redraw(const RectInt& area) {
    const RectInt inside = area.Intersect({0, 0, width_, height_});
    if (!inside.Empty()) redraw_.push_back(inside);
}

// Tiles are marked as drawn here, before they are, so the caller must draw every rectangle it
// gets, and do so before the next call reuses the list.
const std::vector<RectInt>& CompositorCache::TakeMissing(const RectInt& area) {
    missing_.clear();
    const RectInt inside = area.Intersect({0, 0, width_, height_});
    if (inside.Empty()) return missing_;
    const int tx0 = inside.x / kTile, tx1 = (inside.Right() - 1) / kTile;
    const int ty0 = inside.y / kTile, ty1 = (inside.Top() - 1) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty) {
        std::uint8_t* row = current_.data() + static_cast<std::size_t>(ty) * tilesX_;
        for (int tx = tx0; tx <= tx1; ++tx) {
            if (row[tx]) continue;
            int end = tx;
            while (end <= tx1 && !row[end]) row[end++] = 1;
            const RectInt tiles =
                RectInt{tx * kTile, ty * kTile, (end - tx) * kTile, kTile}.Intersect(
                    {0, 0, width_, height_});
            // The same columns as a run of the row below: one taller rectangle, so that a
            // large area is drawn in one go (and in bands) rather than a row of tiles at a time.
            auto below = std::find_if(missing_.begin(), missing_.end(), [&](const RectInt& r) {
                return r.x == tiles.x && r.w == tiles.w && r.Top() == tiles.y;
            });
            if (below != missing_.end()) {
                below->h += tiles.h;
            } else {
                missing_.push_back(tiles);
            }
            tx = end - 1;
        }
    }
    // A part drawn again over a tile just handed out is drawn twice, the same both times.
    for (const RectInt& changed : redraw_) {
        // redraw_ is not emptied here, since another area of the same frame may need its own part
        // of it.
        const RectInt part = changed.Intersect(inside);
        if (!part.Empty()) missing_.push_back(part);
    }
    return missing_;
}

Texture& CompositorCache::Picture() {
    if (!picture_) {
        picture_ = std::make_unique<Texture>(width_, height_, Colour32{0, 0, 0, 255});
        picture_->SetName("compositor cache");
    }
    return *picture_;
}

void CompositorCache::CopyTo(Texture& framebuffer, const RectInt& area) const {
    if (!picture_) return;
    const RectInt inside = area.Intersect({0, 0, width_, height_});
    if (inside.Empty()) return;
    const Colour32* from = picture_->Pixels().data();
    Colour32* to = framebuffer.Pixels().data();
    for (int y = inside.y; y < inside.Top(); ++y) {
        // One offset serves both pictures, so the framebuffer must be width_ pixels wide too.
        const std::size_t at = static_cast<std::size_t>(y) * width_ + inside.x;
        std::memcpy(to + at, from + at, sizeof(Colour32) * inside.w);
    }
}

}  // namespace eng
