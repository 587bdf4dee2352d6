// Feeds arbitrary bytes to the picture reader and draws whatever it accepts into a small
// texture. Limits keep each input's work bounded, so a slow input is a bug, not a big file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/vector/SvgParser.h"
#include "engine/vector/VectorRasteriser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;

    eng::SvgParseOptions options;
    options.maxBytes = 1 << 20;
    options.maxElements = 2000;
    options.maxPoints = 20000;
    options.maxDepth = 64;
    eng::SvgParser parser(options);
    std::optional<eng::SvgDocument> doc =
        parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.svg");
    if (!doc) return 0;

    eng::Texture texture(48, 48, eng::Colour32{255, 255, 255, 255});
    eng::Affine2 toPixels = eng::VectorRasteriser::FitViewBox(*doc, 48, 48);
    for (const eng::SvgShape& shape : doc->shapes) {
        eng::VectorRasteriser::DrawShape(texture, shape, toPixels);
    }
    if (!doc->shapes.empty()) {
        eng::VectorRasteriser::FillCoverage(16, 16, doc->shapes[0].subpaths, eng::FillRule::EvenOdd,
                                            toPixels);
    }
    return 0;
}
