// Feeds arbitrary bytes to the picture reader with the limits the game itself uses, checks the
// drawing budget the game checks, and draws whatever passes as the game does: each filled
// shape into a mask of its own on a 1024-pixel picture, every stroke into one texture.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/vector/CoverageMask.h"
#include "engine/vector/RasterBudget.h"
#include "engine/vector/SvgParser.h"
#include "engine/vector/VectorRasteriser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;

    constexpr int kPixels = 1024;  // the game's picture size
    eng::SvgParser parser;         // the game's own limits
    std::optional<eng::SvgDocument> doc =
        parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.svg");
    if (!doc) return 0;

    const eng::Affine2 toPixels = eng::VectorRasteriser::FitViewBox(*doc, kPixels, kPixels);
    std::vector<const eng::SvgShape*> shapes;
    for (const eng::SvgShape& shape : doc->shapes) shapes.push_back(&shape);
    if (!eng::RasterBudget{}.Check(shapes, toPixels, kPixels, kPixels).empty()) return 0;

    eng::Texture outline(kPixels, kPixels);
    for (const eng::SvgShape& shape : doc->shapes) {
        if (shape.filled) {
            const eng::CoverageMask mask =
                eng::FillMask(kPixels, kPixels, shape.subpaths, shape.fillRule, toPixels);
            (void)mask;
        }
        if (shape.stroked) {
            eng::VectorRasteriser::StrokePath(outline, shape.subpaths, shape.strokeWidth,
                                              shape.stroke, toPixels);
        }
    }
    return 0;
}
