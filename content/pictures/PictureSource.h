#pragma once
// A picture file read, parsed and checked, before any pixel is made: small enough to keep for
// the whole run. The menu's thumbnails are drawn from it at their own size, and the levels'
// full-size art (PictureArt.h) is rasterised from it when a level is opened.

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"
#include "engine/vector/SvgDocument.h"

namespace Content {

struct PictureSource {
    std::filesystem::path file;
    eng::SvgDocument document;
    eng::Affine2 toPixels;  // document units to the pixels of the full-size picture
    // Indices into document.shapes: the filled shapes of the regions layer, then the
    // shapes of the outline layer, in file order.
    std::vector<std::size_t> regionShapes, outlineShapes;

    // The finished picture (every region in its colour, then the outline, on white paper)
    // drawn at `size` pixels square; made on first use and kept.
    eng::TexturePtr Thumbnail(int size) const;

private:
    mutable std::map<int, eng::TexturePtr> thumbnails_;
};

using PictureSourcePtr = std::shared_ptr<const PictureSource>;

// Reads, parses and checks a picture file against the picture budget. A missing or damaged
// file, one over the budget, or one without a region that reaches into the picture gives null
// and one error naming the file and the step ("read", "parse", "rasterise").
PictureSourcePtr ReadPictureSource(const std::filesystem::path& file);

}  // namespace Content
