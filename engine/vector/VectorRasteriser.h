#pragma once
// Anti-aliased drawing of flattened vector shapes into textures.
//
//   eng::Texture texture(512, 512);
//   eng::Affine2 toPixels = eng::VectorRasteriser::FitViewBox(doc, 512, 512);
//   for (const eng::SvgShape& shape : doc.shapes) eng::VectorRasteriser::DrawShape(texture, shape,
//   toPixels);
//
// `toPixels` maps document units to picture pixels: (0, 0) is the texture's top-left corner
// and y grows downward, as in the picture file. The texture itself stores rows bottom-up, so
// picture row r lands on texture row Height() - 1 - r: the top of the picture is on top.
//
// Fills use exact area coverage, so two regions that share an edge add up to full coverage
// there, with neither a gap nor a halo. Strokes have round joins and round caps.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"
#include "engine/vector/CoverageMask.h"
#include "engine/vector/Subpath.h"
#include "engine/vector/SvgDocument.h"

namespace eng {

class VectorRasteriser {
public:
    // Paint `colour` over the texture ("source over") where the shape covers it, and Apply the
    // changed rectangle. `width` is the full stroke width in document units.
    static void FillPath(Texture& texture, const std::vector<Subpath>& paths, Colour32 colour,
                         FillRule rule = FillRule::NonZero, const Affine2& toPixels = {});
    static void StrokePath(Texture& texture, const std::vector<Subpath>& paths, float width,
                           Colour32 colour, const Affine2& toPixels = {});
    // The shape's fill, then its stroke, as the picture file asks.
    static void DrawShape(Texture& texture, const SvgShape& shape, const Affine2& toPixels);
    // Paints `colour` over the texture by a mask's coverage, as FillPath and StrokePath do with
    // theirs, and Applies the changed rectangle (for a mask made in bands, MaskInBands).
    static void Composite(Texture& texture, const CoverageMask& mask, Colour32 colour);
    // Only the mask's rows [firstRow, endRow) (of its own rows, top-down).
    static void Composite(Texture& texture, const CoverageMask& mask, Colour32 colour, int firstRow,
                          int endRow);

    // Coverage only, 0..1, width * height values with rows bottom-up like a texture's pixels.
    static std::vector<float> FillCoverage(int width, int height, const std::vector<Subpath>& paths,
                                           FillRule rule, const Affine2& toPixels = {});
    static std::vector<float> StrokeCoverage(int width, int height,
                                             const std::vector<Subpath>& paths, float strokeWidth,
                                             const Affine2& toPixels = {});
    // 0..255 by the same rounding as colour channels.
    static std::vector<std::uint8_t> CoverageToBytes(std::span<const float> coverage);

    // Scales the document's viewBox uniformly to fit a width x height picture, centred.
    static Affine2 FitViewBox(const SvgDocument& document, int width, int height);
};

}  // namespace eng
