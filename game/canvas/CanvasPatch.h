#pragma once
// What a stroke painted over: the canvas pixels as they were before the stroke, kept in
// square tiles, only for the tiles the stroke reached. A tile that was one colour throughout
// (the clear canvas, mostly) keeps that colour alone, and a tile the stroke left as it was is
// dropped when the stroke ends. Restore writes the tiles back exactly,
// so the canvas holds again, byte for byte, what it held before the stroke.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Vec.h"
#include "game/shell/PaintUtility.h"

namespace Paint {

class CanvasPatch {
public:
    static constexpr int kTileSide = 32;

    explicit CanvasPatch(eng::TexturePtr texture);

    const eng::TexturePtr& Texture() const { return texture_; }

    // Keeps, as they are now, the tiles of `rect` (texture pixels) not kept already.
    void Keep(eng::RectInt rect);
    // No more Keep calls: lets go of the bookkeeping only a growing patch needs and, with
    // dropUnchanged, of the tiles that hold now what they held before (only right when no other
    // patch of the same stroke wrote this texture).
    void Close(bool dropUnchanged);

    bool Empty() const { return tiles_.empty(); }
    int Tiles() const { return static_cast<int>(tiles_.size()); }
    // Writes every kept tile back into the texture and applies the rectangle they cover.
    void Restore() const;
    // The memory the patch holds, in bytes.
    std::size_t Bytes() const;

private:
    struct Tile {
        int column = 0, row = 0;
        Colour32 uniform{};            // the tile's one colour, when `pixels` is empty
        std::vector<Colour32> pixels;  // its rows, bottom-up, when it held more than one
    };
    eng::RectInt TileRect(int column, int row) const;
    void KeepTile(int column, int row);
    bool Unchanged(const Tile& tile) const;

    eng::TexturePtr texture_;
    int columns_ = 0, rows_ = 0;
    std::vector<bool> kept_;  // one per tile, row by row
    std::vector<Tile> tiles_;
};

}  // namespace Paint
