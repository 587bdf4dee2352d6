#include "content/pictures/PictureArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/vector/CoverageMask.h"
#include "engine/vector/RasterBudget.h"
#include "engine/vector/SvgParser.h"
#include "engine/vector/VectorRasteriser.h"

namespace Content {

namespace {

constexpr const char* kRegionsLayer = "regions";
constexpr const char* kOutlineLayer = "outline";
constexpr eng::Colour32 kPaper{255, 255, 255, 255};

// The region's coverage as a white mask with a margin of clear pixels around it.
void MakeMask(RegionArt& region, const eng::CoverageMask& coverage) {
    const int m = PictureArt::kMaskMargin;
    const int w = coverage.width + 2 * m, h = coverage.height + 2 * m;
    auto mask = std::make_shared<eng::Texture>(w, h, eng::Colour32{255, 255, 255, 0});
    for (int row = 0; row < coverage.height; ++row) {
        const int ty = h - 1 - (row + m);  // texture rows run bottom-up
        for (int col = 0; col < coverage.width; ++col) {
            const float c = coverage.At(col, row);
            if (c > 0) mask->SetPixel(col + m, ty, {255, 255, 255, eng::ChannelToByte(c)});
        }
    }
    mask->SetName(region.id);
    mask->Apply();
    region.mask = std::move(mask);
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
    std::vector<int> d(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            bool inside = region.mask->GetPixel(col, h - 1 - row).a >= 128;
            const int x = region.x + col, y = PictureArt::kPixels - 1 - (region.y + row);
            if (inside && outline && x >= 0 && y >= 0 && x < outline->Width() &&
                y < outline->Height()) {
                inside = outline->GetPixel(x, y).a < 128;
            }
            d[col + row * w] = inside ? far : 0;
        }
    }
    auto at = [&](int col, int row) {
        return col < 0 || row < 0 || col >= w || row >= h ? 0 : d[col + row * w];
    };
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int& v = d[col + row * w];
            if (v == 0) continue;
            v = std::min({v, at(col - 1, row) + 3, at(col, row - 1) + 3, at(col - 1, row - 1) + 4,
                          at(col + 1, row - 1) + 4});
        }
    }
    int best = -1;
    eng::Vec2 point = region.Centre();
    for (int row = h - 1; row >= 0; --row) {
        for (int col = w - 1; col >= 0; --col) {
            int& v = d[col + row * w];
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

void Over(eng::Colour32& dst, eng::Colour32 src, float alpha) {
    auto mix = [alpha](std::uint8_t d, std::uint8_t s) {
        return static_cast<std::uint8_t>(std::lround(d + (s - d) * alpha));
    };
    dst = {mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b), 255};
}

std::vector<eng::Colour32> FinishedPicture(const PictureArt& art) {
    const int n = PictureArt::kPixels;
    std::vector<eng::Colour32> pixels(static_cast<size_t>(n) * n, kPaper);
    for (const RegionArt& r : art.regions) {
        for (int ty = 0; ty < r.Height(); ++ty) {
            const int y = n - 1 - (r.y + r.Height() - 1 - ty);
            if (y < 0 || y >= n) continue;
            for (int tx = 0; tx < r.Width(); ++tx) {
                const int x = r.x + tx;
                const std::uint8_t a = r.mask->GetPixel(tx, ty).a;
                if (x < 0 || x >= n || a == 0) continue;
                Over(pixels[x + y * n], r.colour, a / 255.0f);
            }
        }
    }
    const auto outline = art.outline->Pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (outline[i].a) Over(pixels[i], outline[i], outline[i].a / 255.0f);
    }
    return pixels;
}

// Box filter: each output pixel averages the picture pixels under it.
eng::TexturePtr Shrink(const std::vector<eng::Colour32>& pixels, int n, int size) {
    auto out = std::make_shared<eng::Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        const int y0 = y * n / size, y1 = std::max(y0 + 1, (y + 1) * n / size);
        for (int x = 0; x < size; ++x) {
            const int x0 = x * n / size, x1 = std::max(x0 + 1, (x + 1) * n / size);
            float sum[4] = {};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const eng::Colour32 c = pixels[sx + sy * n];
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            }
            const float k = 1.0f / ((x1 - x0) * (y1 - y0));
            out->SetPixel(x, y,
                          {static_cast<std::uint8_t>(std::lround(sum[0] * k)),
                           static_cast<std::uint8_t>(std::lround(sum[1] * k)),
                           static_cast<std::uint8_t>(std::lround(sum[2] * k)),
                           static_cast<std::uint8_t>(std::lround(sum[3] * k))});
        }
    }
    out->Apply();
    return out;
}

}  // namespace

eng::TexturePtr PictureArt::Thumbnail(int size) const {
    size = std::clamp(size, 1, kPixels);
    auto it = thumbnails_.find(size);
    if (it != thumbnails_.end()) return it->second;
    eng::TexturePtr t = Shrink(FinishedPicture(*this), kPixels, size);
    t->SetName(file.stem().string() + " thumbnail");
    thumbnails_[size] = t;
    return t;
}

namespace {

// One failure found while making the picture, logged as its own line with the file, the step
// it happened at ("read", "parse", "rasterise") and why.
void Report(eng::LogLevel level, const std::filesystem::path& file, std::string_view step,
            const std::string& why) {
    eng::Log::Write(level, "picture " + file.string() + ": " + std::string(step) + ": " + why);
}

}  // namespace

PictureArtPtr LoadPictureArt(const std::filesystem::path& file) {
    eng::SvgParseOptions options;
    options.logErrors = false;  // reported below, with the step
    std::string why;
    const std::optional<std::string> text = eng::ReadFileLimited(file, options.maxBytes, &why);
    if (!text) {
        Report(eng::LogLevel::Error, file, "read", why + "; the level is left out");
        return nullptr;
    }
    eng::SvgParser parser(options);
    const std::optional<eng::SvgDocument> doc = parser.Parse(*text, file.string());
    if (!doc) {
        Report(eng::LogLevel::Error, file, "parse", parser.Error() + "; the level is left out");
        return nullptr;
    }

    const eng::Affine2 toPixels =
        eng::VectorRasteriser::FitViewBox(*doc, PictureArt::kPixels, PictureArt::kPixels);
    std::vector<const eng::SvgShape*> regionShapes, outlineShapes;
    for (const eng::SvgShape& shape : doc->shapes) {
        if (shape.layerId == kOutlineLayer) outlineShapes.push_back(&shape);
        if (shape.layerId == kRegionsLayer && shape.filled) regionShapes.push_back(&shape);
    }
    // Checked before any mask is made, so a picture over budget costs nothing but its reading.
    const eng::RasterBudget budget;
    std::string over =
        budget.Check(regionShapes, toPixels, PictureArt::kPixels, PictureArt::kPixels);
    if (over.empty() && outlineShapes.size() > budget.maxShapes) {
        over = std::to_string(outlineShapes.size()) +
               " outline shapes are more than the limit of " + std::to_string(budget.maxShapes);
    }
    if (!over.empty()) {
        Report(eng::LogLevel::Error, file, "rasterise",
               "over the picture budget: " + over + "; the level is left out");
        return nullptr;
    }

    auto art = std::make_shared<PictureArt>();
    art->file = file;
    art->outline = std::make_shared<eng::Texture>(PictureArt::kPixels, PictureArt::kPixels);
    art->outline->SetName(file.stem().string() + " outline");
    for (const eng::SvgShape* shape : outlineShapes) {
        eng::VectorRasteriser::DrawShape(*art->outline, *shape, toPixels);
    }
    for (const eng::SvgShape* shape : regionShapes) {
        RegionArt region;
        if (ReadRegion(*shape, toPixels, region)) {
            art->regions.push_back(std::move(region));
        } else {
            Report(eng::LogLevel::Warning, file, "rasterise",
                   "region \"" + shape->id + "\" covers no pixels of the picture; it is left out");
        }
    }
    NameRegions(*art);
    for (RegionArt& region : art->regions) {
        region.labelPoint = FarthestInside(region, art->outline.get());
    }
    if (art->regions.empty()) {
        Report(eng::LogLevel::Error, file, "rasterise",
               std::string("it has no regions (shapes in <g id=\"") + kRegionsLayer +
                   "\">) that cover any pixels; the level is left out");
        return nullptr;
    }
    return art;
}

}  // namespace Content
