/*
 * Draws filled and stroked paths into a Texture, or returns their coverage as arrays. FillMask or
 * StrokeMask turns paths into a CoverageMask, which CompositeMask blends into the texture or
 * ToBottomUp spreads over a full-size array. Mask rows run down from the top while texture rows
 * run up from the bottom, so both routes flip them.
 */
#include "engine/vector/VectorRasteriser.h"

#include <algorithm>

#include "engine/vector/CoverageMask.h"

namespace eng {

namespace {

// Non-premultiplied "source over": the colour's alpha scaled by coverage, over what is there.
Colour32 Over(Colour32 dst, ColourF src, float coverage) {
    // Half coverage of opaque red over opaque white gives sa = 0.5, keep = 0.5 and oa = 1, so red
    // stays 1 while green and blue fall to 0.5.
    float sa = src.a * coverage;
    ColourF d = ToColourF(dst);
    float keep = d.a * (1 - sa);
    float oa = sa + keep;
    // Both sides are fully transparent here; returning early avoids dividing by zero.
    if (oa <= 0) return Colour32{};
    return ToColour32({(src.r * sa + d.r * keep) / oa, (src.g * sa + d.g * keep) / oa,
                       (src.b * sa + d.b * keep) / oa, oa});
}

void CompositeMask(Texture& texture, const CoverageMask& mask, Colour32 colour, int firstRow,
                   int endRow) {
    // The range counts mask rows, endRow excluded, and may overrun the mask. Only rows are
    // clamped, and only to the mask, so the mask itself must lie inside the texture.
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, mask.height);
    if (mask.Empty() || colour.a == 0 || endRow <= firstRow) return;
    ColourF src = ToColourF(colour);
    Colour32 opaque{colour.r, colour.g, colour.b, 255};
    std::span<Colour32> pixels = texture.Pixels();
    int w = texture.Width(), h = texture.Height();
    for (int row = firstRow; row < endRow; ++row) {
        // With h = 100 and mask.y = 10, mask row 0 lands on texture row 89 and row 4 on 85.
        int textureRow = h - 1 - (mask.y + row);
        Colour32* line = &pixels[static_cast<std::size_t>(textureRow) * w + mask.x];
        for (int col = 0; col < mask.width; ++col) {
            float c = mask.At(col, row);
            // An opaque colour at full coverage replaces the pixel, so the blend can be skipped. A
            // translucent colour must still go through Over.
            if (c >= 1.0f && colour.a == 255) {
                line[col] = opaque;  // the common case inside a region
            } else if (c > 0) {
                line[col] = Over(line[col], src, c);
            }
        }
    }
    // After the flip the rectangle starts at the last mask row drawn: in the example above, rows 0
    // to 4 give y = 100 - 15 = 85 and height 5.
    texture.Apply(RectInt{mask.x, h - (mask.y + endRow), mask.width, endRow - firstRow});
}

void CompositeMask(Texture& texture, const CoverageMask& mask, Colour32 colour) {
    CompositeMask(texture, mask, colour, 0, mask.height);
}

std::vector<float> ToBottomUp(int width, int height, const CoverageMask& mask) {
    // Negative sizes count as zero, and pixels outside the mask's box keep coverage 0.
    std::vector<float> out(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0),
                           0.0f);
    for (int row = 0; row < mask.height; ++row) {
        int textureRow = height - 1 - (mask.y + row);
        std::copy_n(&mask.values[static_cast<std::size_t>(row) * mask.width], mask.width,
                    &out[static_cast<std::size_t>(textureRow) * width + mask.x]);
    }
    return out;
}

}  // namespace

void VectorRasteriser::FillPath(Texture& texture, const std::vector<Subpath>& paths,
                                Colour32 colour, FillRule rule, const Affine2& toPixels) {
    CompositeMask(texture, FillMask(texture.Width(), texture.Height(), paths, rule, toPixels),
                  colour);
}

void VectorRasteriser::StrokePath(Texture& texture, const std::vector<Subpath>& paths, float width,
                                  Colour32 colour, const Affine2& toPixels) {
    CompositeMask(texture, StrokeMask(texture.Width(), texture.Height(), paths, width, toPixels),
                  colour);
}

void VectorRasteriser::Composite(Texture& texture, const CoverageMask& mask, Colour32 colour) {
    CompositeMask(texture, mask, colour);
}

// Bands that do not overlap add up to the same pixels as one full call. A row drawn twice is
// blended twice, which shows at soft edges and with translucent colours.
void VectorRasteriser::Composite(Texture& texture, const CoverageMask& mask, Colour32 colour,
                                 int firstRow, int endRow) {
    CompositeMask(texture, mask, colour, firstRow, endRow);
}

// The stroke goes on after the fill, so it covers the fill where the two overlap along the
// outline.
void VectorRasteriser::DrawShape(Texture& texture, const SvgShape& shape, const Affine2& toPixels) {
    if (shape.filled) FillPath(texture, shape.subpaths, shape.fill, shape.fillRule, toPixels);
    if (shape.stroked)
        StrokePath(texture, shape.subpaths, shape.strokeWidth, shape.stroke, toPixels);
}

std::vector<float> VectorRasteriser::FillCoverage(int width, int height,
                                                  const std::vector<Subpath>& paths, FillRule rule,
                                                  const Affine2& toPixels) {
    return ToBottomUp(width, height, FillMask(width, height, paths, rule, toPixels));
}

std::vector<float> VectorRasteriser::StrokeCoverage(int width, int height,
                                                    const std::vector<Subpath>& paths,
                                                    float strokeWidth, const Affine2& toPixels) {
    return ToBottomUp(width, height, StrokeMask(width, height, paths, strokeWidth, toPixels));
}

std::vector<std::uint8_t> VectorRasteriser::CoverageToBytes(std::span<const float> coverage) {
    std::vector<std::uint8_t> bytes(coverage.size());
    std::transform(coverage.begin(), coverage.end(), bytes.begin(), ChannelToByte);
    return bytes;
}

// Scales evenly by the tighter axis and centres the slack on the other. A 100 by 50 view in 200 by
// 200 pixels gets scale min(2, 4) = 2, offsetX 0 and offsetY 50. An empty view returns early,
// before the divisions.
Affine2 VectorRasteriser::FitViewBox(const SvgDocument& document, int width, int height) {
    if (document.viewWidth <= 0 || document.viewHeight <= 0) return {};
    float scale = std::min(width / document.viewWidth, height / document.viewHeight);
    float offsetX = (width - document.viewWidth * scale) / 2;
    float offsetY = (height - document.viewHeight * scale) / 2;
    // Subtracting the scaled view origin puts that corner at the offset: with viewX = 10 and scale
    // 2, x = 10 maps to offsetX.
    return {scale, 0, 0, scale, offsetX - document.viewX * scale, offsetY - document.viewY * scale};
}

}  // namespace eng
