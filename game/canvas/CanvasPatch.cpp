/*
 * Copies square tiles of a texture before they are painted and can write them back later. Keep
 * turns a rectangle into tile indices and has KeepTile copy each tile the first time it is
 * reached; Close ends that phase, and Restore copies back the tiles that remain. Keep has to run
 * before the pixels change, since it reads what the texture holds at that moment. Tile extents are
 * worked out anew from the texture's size, so that size must not change in between.
 */
#include "game/canvas/CanvasPatch.h"

#include <algorithm>

namespace Paint {

namespace {

bool Same(Colour32 a, Colour32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

CanvasPatch::CanvasPatch(eng::TexturePtr texture) : texture_(std::move(texture)) {
    if (!texture_) return;
    // Rounds up so that a narrower last tile covers the remainder: a width of 950 gives (950 + 31)
    // / 32 = 30 columns, the last one 22 pixels wide.
    columns_ = (texture_->Width() + kTileSide - 1) / kTileSide;
    rows_ = (texture_->Height() + kTileSide - 1) / kTileSide;
    kept_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), false);
}

eng::RectInt CanvasPatch::TileRect(int column, int row) const {
    const int x = column * kTileSide, y = row * kTileSide;
    return {x, y, std::min(kTileSide, texture_->Width() - x),
            std::min(kTileSide, texture_->Height() - y)};
}

void CanvasPatch::Keep(eng::RectInt rect) {
    if (!texture_ || kept_.empty()) return;
    // Clipping comes first because the tile indices below go into kept_ without a further check.
    rect = rect.Intersect({0, 0, texture_->Width(), texture_->Height()});
    if (rect.Empty()) return;
    // Right() and Top() lie one past the rectangle, hence the - 1: x = 30 with w = 2 ends in
    // column 31 / 32 = 0 and leaves column 1 alone.
    const int c0 = rect.x / kTileSide, c1 = (rect.Right() - 1) / kTileSide;
    const int r0 = rect.y / kTileSide, r1 = (rect.Top() - 1) / kTileSide;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const std::size_t at = static_cast<std::size_t>(r) * columns_ + c;
            // The first copy must stand: copying again after some painting would save the stroke's
            // own pixels.
            if (kept_[at]) continue;
            kept_[at] = true;
            KeepTile(c, r);
        }
    }
}

void CanvasPatch::KeepTile(int column, int row) {
    const eng::RectInt rect = TileRect(column, row);
    const auto pixels = texture_->Pixels();
    const int width = texture_->Width();
    Tile tile{column, row, pixels[rect.x + rect.y * width], {}};
    bool uniform = true;
    for (int y = rect.y; y < rect.Top() && uniform; ++y) {
        const Colour32* line = pixels.data() + rect.x + y * width;
        uniform =
            std::all_of(line, line + rect.w, [&](Colour32 p) { return Same(p, tile.uniform); });
    }
    // Leaving the vector empty is what tells Unchanged and Restore to use the single colour.
    if (!uniform) {
        tile.pixels.reserve(static_cast<std::size_t>(rect.w) * rect.h);
        for (int y = rect.y; y < rect.Top(); ++y) {
            const Colour32* line = pixels.data() + rect.x + y * width;
            tile.pixels.insert(tile.pixels.end(), line, line + rect.w);
        }
    }
    tiles_.push_back(std::move(tile));
}

bool CanvasPatch::Unchanged(const Tile& tile) const {
    const eng::RectInt rect = TileRect(tile.column, tile.row);
    const auto pixels = texture_->Pixels();
    const int width = texture_->Width();
    for (int y = rect.y; y < rect.Top(); ++y) {
        const Colour32* line = pixels.data() + rect.x + y * width;
        const Colour32* saved =
            tile.pixels.empty()
                ? nullptr
                : tile.pixels.data() + static_cast<std::size_t>(y - rect.y) * rect.w;
        for (int x = 0; x < rect.w; ++x) {
            if (!Same(line[x], saved ? saved[x] : tile.uniform)) return false;
        }
    }
    return true;
}

void CanvasPatch::Close(bool dropUnchanged) {
    // With kept_ empty, a later Keep returns at once.
    kept_ = {};
    // A stamp's square reaches tiles its round shape never painted: nothing to give back there.
    if (texture_ && dropUnchanged)
        std::erase_if(tiles_, [this](const Tile& tile) { return Unchanged(tile); });
    tiles_.shrink_to_fit();
}

void CanvasPatch::Restore() const {
    if (!texture_ || tiles_.empty()) return;
    const auto pixels = texture_->Pixels();
    const int width = texture_->Width();
    eng::RectInt changed{};
    for (const Tile& tile : tiles_) {
        const eng::RectInt rect = TileRect(tile.column, tile.row);
        for (int y = rect.y; y < rect.Top(); ++y) {
            Colour32* line = pixels.data() + rect.x + y * width;
            if (tile.pixels.empty()) {
                std::fill(line, line + rect.w, tile.uniform);
            } else {
                // Saved rows are packed rect.w apart, while the texture's rows are its full width
                // apart.
                const Colour32* saved =
                    tile.pixels.data() + static_cast<std::size_t>(y - rect.y) * rect.w;
                std::copy(saved, saved + rect.w, line);
            }
        }
        changed = changed.Union(rect);
    }
    texture_->Apply(changed);
}

std::size_t CanvasPatch::Bytes() const {
    // A vector<bool> counts its capacity in bits, hence the division by 8.
    std::size_t bytes = sizeof(*this) + tiles_.capacity() * sizeof(Tile) + kept_.capacity() / 8;
    for (const Tile& tile : tiles_) bytes += tile.pixels.capacity() * sizeof(Colour32);
    return bytes;
}

}  // namespace Paint
