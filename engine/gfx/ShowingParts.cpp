/*
 * Works in two passes over a grid of screen cells laid across the item's bounds. The first turns
 * runs of showing texture blocks into screen rectangles and marks the cells they touch; the second
 * joins marked cells into larger rectangles for the dirty list. The result may cover more than the
 * showing texels but does not reach outside the bounds.
 */
#include "engine/gfx/ShowingParts.h"

#include <algorithm>

#include "engine/gfx/FrameDiff.h"
#include "engine/gfx/SameBits.h"

namespace eng {

namespace {

// Division rounding down, where plain integer division would round towards zero and merge the
// cells on both sides of it. With 32-pixel cells, -1 and -32 give -1, -33 gives -2, and 31 gives
// 0.
int CellBelow(int pixel) {
    return pixel >= 0 ? pixel / ShowingParts::kCell
                      : -((-pixel + ShowingParts::kCell - 1) / ShowingParts::kCell);
}

}  // namespace

// Both shaders must keep clear texels clear, because the old drawing has to be erased as well as
// the new one drawn. Both items need a non-null shader.
bool ShowingParts::OnlyWhereShowing(const DrawItem& old, const DrawItem& item) {
    return old.shader->clearStaysClear && item.shader->clearStaysClear &&
           old.texture == item.texture && old.textureVersion == item.textureVersion &&
           old.source == item.source && SameAffine(old.toScreen, item.toScreen) &&
           old.clip == item.clip && old.bounds == item.bounds;
}

void ShowingParts::Add(const DrawItem& item, DirtyRects& dirty) {
    const RectInt& box = item.bounds;
    if (box.Empty() || !item.texture) return;
    const int cx0 = CellBelow(box.x), cy0 = CellBelow(box.y);
    // Counted from the last pixel inside the box, as Right() is one past it: x 0 and width 32 make
    // one column, width 33 makes two.
    const int columns = CellBelow(box.Right() - 1) - cx0 + 1;
    const int rows = CellBelow(box.Top() - 1) - cy0 + 1;
    std::vector<std::uint8_t> cells(static_cast<size_t>(columns) * rows, 0);

    // Each run of showing blocks along a block row, taken to the screen, marks its cells.
    const Texture& texture = *item.texture;
    const std::vector<std::uint8_t>& blocks = texture.ShowingBlocks();
    const int perRow = texture.ShowBlockColumns();
    constexpr int kBlock = Texture::kShowBlock;
    const RectInt& s = item.source;
    const int bx0 = std::max(s.x, 0) / kBlock,
              bx1 = (std::min(s.Right(), texture.Width()) - 1) / kBlock;
    const int by0 = std::max(s.y, 0) / kBlock,
              by1 = (std::min(s.Top(), texture.Height()) - 1) / kBlock;
    for (int by = by0; by <= by1; ++by) {
        const std::uint8_t* row = blocks.data() + static_cast<size_t>(by) * perRow;
        for (int bx = bx0; bx <= bx1;) {
            if (!row[bx]) {
                ++bx;
                continue;
            }
            const int first = bx;
            while (bx <= bx1 && row[bx]) ++bx;
            const RectInt texels =
                RectInt{first * kBlock, by * kBlock, (bx - first) * kBlock, kBlock}.Intersect(s);
            // The cell indices below are not range-checked, so this rectangle has to lie within
            // item.bounds.
            const RectInt screen = FrameDiff::TexelsOnScreen(item, texels);
            if (screen.Empty()) continue;
            for (int cy = CellBelow(screen.y); cy <= CellBelow(screen.Top() - 1); ++cy) {
                std::uint8_t* line = cells.data() + static_cast<size_t>(cy - cy0) * columns;
                std::fill(line + (CellBelow(screen.x) - cx0),
                          line + (CellBelow(screen.Right() - 1) - cx0) + 1, std::uint8_t{1});
            }
        }
    }

    // Runs of marked cells along each row, stacked with the row below where it has the same.
    std::vector<RectInt> parts, open;
    for (int cy = 0; cy < rows; ++cy) {
        const std::uint8_t* line = cells.data() + static_cast<size_t>(cy) * columns;
        std::vector<RectInt> next;
        for (int cx = 0; cx < columns;) {
            if (!line[cx]) {
                ++cx;
                continue;
            }
            const int first = cx;
            while (cx < columns && line[cx]) ++cx;
            const RectInt run{(cx0 + first) * kCell, (cy0 + cy) * kCell, (cx - first) * kCell,
                              kCell};
            // Runs within a row never overlap, so at most one open rectangle can match. Equal runs
            // in two successive rows become one rectangle 64 pixels high.
            auto below = std::find_if(open.begin(), open.end(), [&](const RectInt& r) {
                return r.x == run.x && r.w == run.w;
            });
            if (below != open.end()) {
                next.push_back({below->x, below->y, below->w, below->h + kCell});
                open.erase(below);
            } else {
                next.push_back(run);
            }
        }
        // Whatever is still in open was not continued by this row, so it is finished.
        parts.insert(parts.end(), open.begin(), open.end());
        open = std::move(next);
    }
    parts.insert(parts.end(), open.begin(), open.end());
    // Cells on the border can stick out past the box, so each part is cut back to it.
    for (const RectInt& part : parts) dirty.Add(part.Intersect(box));
}

}  // namespace eng
