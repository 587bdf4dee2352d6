#pragma once
// A picture file made ready for the levels: every region's coverage as a white mask texture,
// its colliding polygons and a point to put its number on, the outline as one texture, all at
// one pixel per document unit of a 1024-unit picture.
//
// Picture pixels have their origin at the top-left corner with y down, like the file; the
// textures store rows bottom-up as textures do, so they show the right way up.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace Content {

struct RegionArt {
    std::string id;
    eng::Colour32 colour{};  // its colour in the finished picture
    // White, alpha = coverage, cropped to the region's box plus a small margin.
    eng::TexturePtr mask;
    int x = 0, y = 0;  // the mask's top-left corner in picture pixels
    // Flattened subpaths in picture pixels (non-zero rule, holes running the other way).
    std::vector<std::vector<eng::Vec2>> polygons;
    // The inside point farthest from the region's edge, in picture pixels.
    eng::Vec2 labelPoint{};

    int Width() const { return mask ? mask->Width() : 0; }
    int Height() const { return mask ? mask->Height() : 0; }
    // Centre of the mask in picture pixels: where the region's object is placed.
    eng::Vec2 Centre() const { return {x + Width() / 2.0f, y + Height() / 2.0f}; }
};

struct PictureArt {
    static constexpr int kPixels = 1024;  // the picture's width and height in pixels
    static constexpr int kMaskMargin = 2;

    std::filesystem::path file;
    std::vector<RegionArt> regions;
    eng::TexturePtr outline;  // kPixels square, transparent where there is no line

    // The finished picture at `size` pixels square (fills, then the outline, on white paper),
    // made on first use and kept.
    eng::TexturePtr Thumbnail(int size) const;

private:
    mutable std::map<int, eng::TexturePtr> thumbnails_;
};

using PictureArtPtr = std::shared_ptr<const PictureArt>;

// Reads and rasterises a picture file. A missing or damaged file, or one without regions,
// gives null and one error naming it.
PictureArtPtr LoadPictureArt(const std::filesystem::path& file);

}  // namespace Content
