/*
 * Turns a picture file into a PictureSource through a fixed series of gates: a size-limited read,
 * the parse, the sorting of shapes by layer, the budget check and a test that some region reaches
 * the picture. The first gate that fails logs its error and gives null, so a source that comes out
 * has passed them all. Thumbnails are drawn later, on request, and kept in the source by size.
 */
#include "content/pictures/PictureSource.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "content/pictures/PictureArt.h"
#include "content/pictures/ThumbnailInSteps.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/vector/RasterBudget.h"
#include "engine/vector/SvgParser.h"
#include "engine/vector/VectorRasteriser.h"

namespace Content {

namespace {

constexpr const char* kRegionsLayer = "regions";
constexpr const char* kOutlineLayer = "outline";

// One failure found while reading the picture, logged as its own line with the file, the step
// it happened at and why.
void Report(const std::filesystem::path& file, std::string_view step, const std::string& why) {
    eng::Log::Error("picture " + file.string() + ": " + std::string(step) + ": " + why +
                    "; the level is left out");
}

// Whether any point box of the shape, mapped to the picture, overlaps it by a pixel: the
// same test the rasteriser makes before it draws a region's mask.
bool ReachesIntoPicture(const eng::SvgShape& shape, const eng::Affine2& toPixels) {
    // The box starts inside out, so a shape without points fails the comparison at the end: its
    // clamped maximum is 0 and its minimum is n.
    constexpr float kFar = std::numeric_limits<float>::max();
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (const eng::Subpath& s : shape.subpaths) {
        for (eng::Vec2 p : s.points) {
            const eng::Vec2 q = toPixels.Apply(p);
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        }
    }
    const float n = PictureArt::kPixels;
    auto clamp = [n](float v) { return std::clamp(v, 0.0f, n); };
    // A box from x = 10.2 to 10.6 gives 11 > 10 and counts as one column; one from -5 to -1 clamps
    // to 0 > 0 and misses. Only the box is tested, so true does not promise a covered pixel.
    return std::ceil(clamp(maxX)) > std::floor(clamp(minX)) &&
           std::ceil(clamp(maxY)) > std::floor(clamp(minY));
}

}  // namespace

eng::TexturePtr PictureSource::Thumbnail(int size) const {
    // Clamped before the lookup, so sizes 0 and 1 share one entry. The map is filled from a const
    // method without a lock, so calls on one source must not overlap.
    size = std::clamp(size, 1, PictureArt::kPixels);
    auto it = thumbnails_.find(size);
    if (it != thumbnails_.end()) return it->second;
    eng::TexturePtr t = ThumbnailInSteps(*this, size).Finish();
    thumbnails_[size] = t;
    return t;
}

PictureSourcePtr ReadPictureSource(const std::filesystem::path& file) {
    eng::SvgParseOptions options;
    options.logErrors = false;  // reported below, with the step
    std::string why;
    const std::optional<std::string> text = eng::ReadFileLimited(file, options.maxBytes, &why);
    if (!text) {
        Report(file, "read", why);
        return nullptr;
    }
    eng::SvgParser parser(options);
    std::optional<eng::SvgDocument> doc = parser.Parse(*text, file.string());
    if (!doc) {
        Report(file, "parse", parser.Error());
        return nullptr;
    }

    auto source = std::make_shared<PictureSource>();
    source->file = file;
    source->toPixels =
        eng::VectorRasteriser::FitViewBox(*doc, PictureArt::kPixels, PictureArt::kPixels);
    // Pointers into doc, used only until doc is moved into the source below; the source itself
    // keeps indices.
    std::vector<const eng::SvgShape*> regions;
    bool anyReaches = false;
    for (std::size_t i = 0; i < doc->shapes.size(); ++i) {
        const eng::SvgShape& shape = doc->shapes[i];
        if (shape.layerId == kOutlineLayer) source->outlineShapes.push_back(i);
        // A shape of the regions layer without a fill is passed over silently: it is neither
        // indexed nor counted in the budget.
        if (shape.layerId == kRegionsLayer && shape.filled) {
            source->regionShapes.push_back(i);
            regions.push_back(&shape);
            anyReaches = anyReaches || ReachesIntoPicture(shape, source->toPixels);
        }
    }
    // Checked before any mask is made, so a picture over budget costs nothing but its reading.
    const eng::RasterBudget budget;
    std::string over =
        budget.Check(regions, source->toPixels, PictureArt::kPixels, PictureArt::kPixels);
    // The budget check above saw only the regions, so the outline's shapes are counted here;
    // exactly maxShapes still passes.
    if (over.empty() && source->outlineShapes.size() > budget.maxShapes) {
        over = std::to_string(source->outlineShapes.size()) +
               " outline shapes are more than the limit of " + std::to_string(budget.maxShapes);
    }
    if (!over.empty()) {
        Report(file, "rasterise", "over the picture budget: " + over);
        return nullptr;
    }
    if (!anyReaches) {
        // Each region is named before the single error; with no filled regions at all, only the
        // error is logged.
        for (const eng::SvgShape* shape : regions) {
            eng::Log::Warning("picture " + file.string() + ": rasterise: region \"" + shape->id +
                              "\" covers no pixels of the picture; it is left out");
        }
        Report(file, "rasterise",
               std::string("it has no regions (shapes in <g id=\"") + kRegionsLayer +
                   "\">) that cover any pixels");
        return nullptr;
    }
    source->document = std::move(*doc);
    return source;
}

}  // namespace Content
