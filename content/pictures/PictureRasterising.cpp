#include "content/pictures/PictureRasterising.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/vector/CoverageMask.h"
#include "engine/vector/VectorRasteriser.h"

namespace Content {

namespace {

constexpr const char* kRegionsLayer = "regions";

// The region's coverage in bytes, with a margin of clear pixels around it.
void MakeMask(RegionArt& region, const eng::CoverageMask& coverage) {
    const int m = PictureArt::kMaskMargin;
    region.width = coverage.width + 2 * m;
    region.height = coverage.height + 2 * m;
    region.coverage.assign(static_cast<size_t>(region.width) * region.height, 0);
    for (int row = 0; row < coverage.height; ++row) {
        for (int col = 0; col < coverage.width; ++col) {
            const float c = coverage.At(col, row);
            if (c > 0) {
                region.coverage[(col + m) + (row + m) * region.width] = eng::ChannelToByte(c);
            }
        }
    }
    region.x = coverage.x - m;
    region.y = coverage.y - m;
}

// The pole of inaccessibility on the raster: the covered pixel farthest from every uncovered
// one, by a two-pass 3-4 chamfer distance. Unlike the centroid it is always inside, also for
// rings and crescents. Lines of the outline count as outside, so a number never sits on an
// eye's pupil or a whisker; a region hidden under lines altogether falls back on its own shape.
eng::Vec2 FarthestInside(const RegionArt& region, const eng::Texture* outline) {
    const int w = region.Width(), h = region.Height();
    const int far = std::numeric_limits<int>::max() / 4;
    // Distances with a border of zeros one pixel wide all round (outside the mask counts as
    // outside the region), so the passes need no bounds checks.
    const int stride = w + 2;
    std::vector<int> d(static_cast<size_t>(stride) * (h + 2), 0);
    auto at = [&](int col, int row) -> int& {
        return d[static_cast<size_t>(col + 1) + static_cast<size_t>(row + 1) * stride];
    };
    const std::span<const eng::Colour32> lines =
        outline ? outline->Pixels() : std::span<const eng::Colour32>{};
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            bool inside = region.CoverageAt(col, row) >= 128;
            const int x = region.x + col, y = PictureArt::kPixels - 1 - (region.y + row);
            if (inside && outline && x >= 0 && y >= 0 && x < outline->Width() &&
                y < outline->Height()) {
                inside =
                    lines[static_cast<size_t>(x) + static_cast<size_t>(y) * outline->Width()].a <
                    128;
            }
            at(col, row) = inside ? far : 0;
        }
    }
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int& v = at(col, row);
            if (v == 0) continue;
            v = std::min({v, at(col - 1, row) + 3, at(col, row - 1) + 3, at(col - 1, row - 1) + 4,
                          at(col + 1, row - 1) + 4});
        }
    }
    int best = -1;
    eng::Vec2 point = region.Centre();
    for (int row = h - 1; row >= 0; --row) {
        for (int col = w - 1; col >= 0; --col) {
            int& v = at(col, row);
            if (v == 0) continue;
            v = std::min({v, at(col + 1, row) + 3, at(col, row + 1) + 3, at(col + 1, row + 1) + 4,
                          at(col - 1, row + 1) + 4});
            if (v >= best) {
                best = v;
                point = {region.x + col + 0.5f, region.y + row + 0.5f};
            }
        }
    }
    if (best < 0 && outline) return FarthestInside(region, nullptr);
    return point;
}

bool ReadRegion(const eng::SvgShape& shape, const eng::Affine2& toPixels, RegionArt& region) {
    region.id = shape.id;
    region.colour = shape.fill;
    const eng::CoverageMask coverage = eng::FillMask(PictureArt::kPixels, PictureArt::kPixels,
                                                     shape.subpaths, shape.fillRule, toPixels);
    if (coverage.Empty()) return false;
    MakeMask(region, coverage);
    for (const eng::Subpath& s : shape.subpaths) {
        if (s.points.size() < 3) continue;
        std::vector<eng::Vec2> polygon;
        polygon.reserve(s.points.size());
        for (eng::Vec2 p : s.points) polygon.push_back(toPixels.Apply(p));
        region.polygons.push_back(std::move(polygon));
    }
    return true;
}

// Every region needs a name of its own: the level's objects are found by it. A region without
// an id, or with one already taken, is named after its place, with one warning per file.
void NameRegions(PictureArt& art) {
    std::set<std::string> taken;
    for (const RegionArt& r : art.regions) taken.insert(r.id);
    std::set<std::string> seen;
    int renamed = 0;
    for (size_t i = 0; i < art.regions.size(); ++i) {
        RegionArt& r = art.regions[i];
        if (!r.id.empty() && seen.insert(r.id).second) continue;
        std::string name;
        for (int k = static_cast<int>(i);; ++k) {
            name = "region_" + std::to_string(k);
            if (!taken.count(name)) break;
        }
        r.id = name;
        taken.insert(name);
        seen.insert(name);
        ++renamed;
    }
    if (renamed) {
        eng::Log::Warning("picture " + art.file.string() + ": " + std::to_string(renamed) +
                          " region(s) without an id of their own were named region_N");
    }
}

// One failure found while making the picture, logged as its own line with the file, the step
// it happened at ("read", "parse", "rasterise") and why.
void Report(eng::LogLevel level, const std::filesystem::path& file, std::string_view step,
            const std::string& why) {
    eng::Log::Write(level, "picture " + file.string() + ": " + std::string(step) + ": " + why);
}

}  // namespace

PictureRasterising::PictureRasterising(const PictureSource& source)
    : source_(source), art_(std::make_shared<PictureArt>()) {
    art_->file = source.file;
    art_->outline = std::make_shared<eng::Texture>(PictureArt::kPixels, PictureArt::kPixels);
    art_->outline->SetName(source.file.stem().string() + " outline");
}

// The outline's shapes, the regions' masks, their names (one piece), their number points.
std::size_t PictureRasterising::StepCount() const {
    return source_.outlineShapes.size() + source_.regionShapes.size() + 1 + art_->regions.size();
}

void PictureRasterising::Step() {
    const std::vector<eng::SvgShape>& shapes = source_.document.shapes;
    const std::size_t outlines = source_.outlineShapes.size();
    const std::size_t regions = source_.regionShapes.size();
    const std::size_t step = next_++;
    if (step < outlines) {
        eng::VectorRasteriser::DrawShape(*art_->outline, shapes[source_.outlineShapes[step]],
                                         source_.toPixels);
    } else if (step < outlines + regions) {
        const eng::SvgShape& shape = shapes[source_.regionShapes[step - outlines]];
        RegionArt region;
        if (ReadRegion(shape, source_.toPixels, region)) {
            art_->regions.push_back(std::move(region));
        } else {
            Report(eng::LogLevel::Warning, source_.file, "rasterise",
                   "region \"" + shape.id + "\" covers no pixels of the picture; it is left out");
        }
    } else if (step == outlines + regions) {
        NameRegions(*art_);
    } else {
        RegionArt& region = art_->regions[step - outlines - regions - 1];
        region.labelPoint = FarthestInside(region, art_->outline.get());
    }
}

bool PictureRasterising::StepFor(double milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(milliseconds));
    do {
        if (Done()) return false;
        Step();
    } while (Clock::now() < until);
    return !Done();
}

PictureArtPtr PictureRasterising::Finish() {
    while (!Done()) Step();
    if (art_->regions.empty()) {
        Report(eng::LogLevel::Error, source_.file, "rasterise",
               std::string("it has no regions (shapes in <g id=\"") + kRegionsLayer +
                   "\">) that cover any pixels; the level is left out");
        return nullptr;
    }
    return art_;
}

}  // namespace Content
