#pragma once
// A picture made ready for a level: every region's coverage as an 8-bit mask, its colliding
// polygons and a point to put its number on, the outline as one texture, all at one pixel per
// document unit of a 1024-unit picture. Made from a PictureSource when a level is opened.
//
// Picture pixels have their origin at the top-left corner with y down, like the file; the
// textures store rows bottom-up as textures do, so they show the right way up.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/pictures/PictureSource.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace Content {

struct RegionArt {
    std::string id;
    eng::Colour32 colour{};  // its colour in the finished picture
    // Coverage 0..255, width * height bytes, rows from the top, cropped to the region's box
    // plus a small margin.
    std::vector<std::uint8_t> coverage;
    int width = 0, height = 0;
    int x = 0, y = 0;  // the mask's top-left corner in picture pixels
    // Flattened subpaths in picture pixels (non-zero rule, holes running the other way).
    std::vector<std::vector<eng::Vec2>> polygons;
    // The inside point farthest from the region's edge, in picture pixels.
    eng::Vec2 labelPoint{};

    int Width() const { return width; }
    int Height() const { return height; }
    // Coverage at a mask pixel, column and row from the mask's top-left corner.
    std::uint8_t CoverageAt(int column, int row) const { return coverage[column + row * width]; }
    // Centre of the mask in picture pixels: where the region's object is placed.
    eng::Vec2 Centre() const { return {x + Width() / 2.0f, y + Height() / 2.0f}; }
    // The mask as a texture for a region's sprite: white, alpha = coverage. A new texture
    // each call, owned by the scene that shows it.
    eng::TexturePtr MakeMaskTexture() const;
};

struct PictureArt {
    static constexpr int kPixels = 1024;  // the picture's width and height in pixels
    static constexpr int kMaskMargin = 2;

    std::filesystem::path file;
    std::vector<RegionArt> regions;
    eng::TexturePtr outline;  // kPixels square, transparent where there is no line
};

using PictureArtPtr = std::shared_ptr<const PictureArt>;

// Rasterises a picture read before. One warning per region that covers no pixels; null and
// one error when no region covers any.
PictureArtPtr RasterisePicture(const PictureSource& source);

// Reads and rasterises a picture file. A missing or damaged file, or one without regions,
// gives null and one error naming it.
PictureArtPtr LoadPictureArt(const std::filesystem::path& file);

}  // namespace Content
