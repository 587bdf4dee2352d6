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
#include "engine/vector/MaskInBands.h"
#include "engine/vector/VectorRasteriser.h"

namespace Content {

namespace {

constexpr const char* kRegionsLayer = "regions";

// The region's mask sized and placed for its coverage, with a margin of clear pixels around
// it; its bytes are filled a band of rows at a time (MaskRows).
void SizeMask(RegionArt& region, const eng::CoverageMask& coverage) {
    const int m = PictureArt::kMaskMargin;
    region.width = coverage.width + 2 * m;
    region.height = coverage.height + 2 * m;
    region.coverage.assign(static_cast<size_t>(region.width) * region.height, 0);
    region.x = coverage.x - m;
    region.y = coverage.y - m;
}

// The coverage's rows [first, end) in bytes.
void MaskRows(RegionArt& region, const eng::CoverageMask& coverage, int first, int end) {
    const int m = PictureArt::kMaskMargin;
    for (int row = first; row < end; ++row) {
        for (int col = 0; col < coverage.width; ++col) {
            const float c = coverage.At(col, row);
            if (c > 0) {
                region.coverage[(col + m) + (row + m) * region.width] = eng::ChannelToByte(c);
            }
        }
    }
}

}  // namespace

// The pole of inaccessibility on the raster: the covered pixel farthest from every uncovered
// one, by a two-pass 3-4 chamfer distance. Unlike the centroid it is always inside, also for
// rings and crescents. Lines of the outline count as outside, so a number never sits on an
// eye's pupil or a whisker; a region hidden under lines altogether falls back on its own shape.
// Searched a few rows at a time: the rows marked, then the pass down, then the pass up.
class PictureRasterising::LabelSearch {
public:
    LabelSearch(RegionArt& region, const eng::Texture* outline) : region_(region) {
        Begin(outline);
    }

    // The next `rows` rows of the search; true while any are left. Done, the point is placed.
    bool Step(int rows) {
        for (int n = 0; n < rows && phase_ != Phase::Done; ++n) StepRow();
        return phase_ != Phase::Done;
    }
    int Width() const { return region_.Width(); }

private:
    enum class Phase { Mark, Down, Up, Done };

    void Begin(const eng::Texture* outline) {
        outline_ = outline;
        w_ = region_.Width();
        h_ = region_.Height();
        // Distances with a border of zeros one pixel wide all round (outside the mask counts
        // as outside the region), so the passes need no bounds checks.
        stride_ = w_ + 2;
        d_.assign(static_cast<size_t>(stride_) * (h_ + 2), 0);
        best_ = -1;
        point_ = region_.Centre();
        phase_ = h_ > 0 ? Phase::Mark : Phase::Up;
        row_ = 0;
        if (h_ <= 0) End();
    }

    int& At(int col, int row) {
        return d_[static_cast<size_t>(col + 1) + static_cast<size_t>(row + 1) * stride_];
    }

    void StepRow() {
        switch (phase_) {
            case Phase::Mark:
                MarkRow(row_);
                if (++row_ == h_) phase_ = Phase::Down, row_ = 0;
                break;
            case Phase::Down:
                DownRow(row_);
                if (++row_ == h_) phase_ = Phase::Up, row_ = h_ - 1;
                break;
            case Phase::Up:
                UpRow(row_);
                if (--row_ < 0) End();
                break;
            case Phase::Done:
                break;
        }
    }

    void MarkRow(int row) {
        const int far = std::numeric_limits<int>::max() / 4;
        const std::span<const eng::Colour32> lines =
            outline_ ? outline_->Pixels() : std::span<const eng::Colour32>{};
        for (int col = 0; col < w_; ++col) {
            bool inside = region_.CoverageAt(col, row) >= 128;
            const int x = region_.x + col, y = PictureArt::kPixels - 1 - (region_.y + row);
            if (inside && outline_ && x >= 0 && y >= 0 && x < outline_->Width() &&
                y < outline_->Height()) {
                inside =
                    lines[static_cast<size_t>(x) + static_cast<size_t>(y) * outline_->Width()].a <
                    128;
            }
            At(col, row) = inside ? far : 0;
        }
    }

    void DownRow(int row) {
        for (int col = 0; col < w_; ++col) {
            int& v = At(col, row);
            if (v == 0) continue;
            v = std::min({v, At(col - 1, row) + 3, At(col, row - 1) + 3, At(col - 1, row - 1) + 4,
                          At(col + 1, row - 1) + 4});
        }
    }

    void UpRow(int row) {
        for (int col = w_ - 1; col >= 0; --col) {
            int& v = At(col, row);
            if (v == 0) continue;
            v = std::min({v, At(col + 1, row) + 3, At(col, row + 1) + 3, At(col + 1, row + 1) + 4,
                          At(col - 1, row + 1) + 4});
            if (v >= best_) {
                best_ = v;
                point_ = {region_.x + col + 0.5f, region_.y + row + 0.5f};
            }
        }
    }

    void End() {
        if (best_ < 0 && outline_) {
            Begin(nullptr);  // hidden under lines: its own shape decides
            return;
        }
        region_.labelPoint = point_;
        d_ = {};
        phase_ = Phase::Done;
    }

    RegionArt& region_;
    const eng::Texture* outline_ = nullptr;
    int w_ = 0, h_ = 0, stride_ = 0;
    std::vector<int> d_;
    int best_ = -1;
    eng::Vec2 point_{};
    Phase phase_ = Phase::Done;
    int row_ = 0;
};

namespace {

// The region's colliding polygons, from its shape.
void AddPolygons(const eng::SvgShape& shape, const eng::Affine2& toPixels, RegionArt& region) {
    for (const eng::Subpath& s : shape.subpaths) {
        if (s.points.size() < 3) continue;
        std::vector<eng::Vec2> polygon;
        polygon.reserve(s.points.size());
        for (eng::Vec2 p : s.points) polygon.push_back(toPixels.Apply(p));
        region.polygons.push_back(std::move(polygon));
    }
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

PictureRasterising::~PictureRasterising() = default;

// The outline's shapes, the regions' masks, their names (one piece), their number points.
std::size_t PictureRasterising::StepCount() const {
    return source_.outlineShapes.size() + source_.regionShapes.size() + 1 + art_->regions.size();
}

bool PictureRasterising::Done() const {
    return next_ >= StepCount() && !mask_ && !label_;
}

// A large shape is the most of a picture's time: its mask is made a band of rows a piece, and
// a number point is searched a band of rows a piece, each band about this many pixels.
namespace {
constexpr int kPiecePixels = 32 * 1024;

int RowsOfAPiece(int width) {
    return std::max(1, kPiecePixels / std::max(width, 1));
}
}  // namespace

void PictureRasterising::BeginMask(eng::MaskInBands mask, MaskRowsMade rows, MaskDone done) {
    mask_ = std::make_unique<eng::MaskInBands>(std::move(mask));
    maskRows_ = std::move(rows);
    maskDone_ = std::move(done);
    rowsTaken_ = 0;
}

void PictureRasterising::DrawOutlineStroke(const eng::SvgShape& shape) {
    BeginMask(
        eng::MaskInBands::Stroke(PictureArt::kPixels, PictureArt::kPixels, shape.subpaths,
                                 shape.strokeWidth, source_.toPixels),
        [this, colour = shape.stroke](const eng::CoverageMask& m, int first, int end) {
            eng::VectorRasteriser::Composite(*art_->outline, m, colour, first, end);
        },
        [] {});
}

// An outline shape as VectorRasteriser::DrawShape draws it: its fill, then its stroke (each
// pixel takes the fill before the stroke, band by band).
void PictureRasterising::BeginOutlineShape(const eng::SvgShape& shape) {
    if (shape.filled) {
        BeginMask(
            eng::MaskInBands::Fill(PictureArt::kPixels, PictureArt::kPixels, shape.subpaths,
                                   shape.fillRule, source_.toPixels),
            [this, colour = shape.fill](const eng::CoverageMask& m, int first, int end) {
                eng::VectorRasteriser::Composite(*art_->outline, m, colour, first, end);
            },
            [this, &shape] {
                if (shape.stroked) DrawOutlineStroke(shape);
            });
    } else if (shape.stroked) {
        DrawOutlineStroke(shape);
    }
}

void PictureRasterising::BeginRegion(const eng::SvgShape& shape) {
    region_ = std::make_unique<RegionArt>();
    region_->id = shape.id;
    region_->colour = shape.fill;
    eng::MaskInBands mask = eng::MaskInBands::Fill(
        PictureArt::kPixels, PictureArt::kPixels, shape.subpaths, shape.fillRule, source_.toPixels);
    if (!mask.Made().Empty()) SizeMask(*region_, mask.Made());
    BeginMask(
        std::move(mask),
        [this](const eng::CoverageMask& m, int first, int end) {
            MaskRows(*region_, m, first, end);
        },
        [this, &shape] {
            if (region_->coverage.empty()) {
                Report(
                    eng::LogLevel::Warning, source_.file, "rasterise",
                    "region \"" + shape.id + "\" covers no pixels of the picture; it is left out");
            } else {
                AddPolygons(shape, source_.toPixels, *region_);
                art_->regions.push_back(std::move(*region_));
            }
            region_.reset();
        });
}

void PictureRasterising::Step() {
    if (mask_) {
        mask_->MakeRows(RowsOfAPiece(mask_->Made().width));
        maskRows_(mask_->Made(), rowsTaken_, mask_->RowsMade());
        rowsTaken_ = mask_->RowsMade();
        if (!mask_->Done()) return;
        mask_.reset();
        MaskDone done = std::move(maskDone_);
        done();  // may begin the shape's next mask
        return;
    }
    if (label_) {
        if (!label_->Step(RowsOfAPiece(label_->Width()))) label_.reset();
        return;
    }
    const std::vector<eng::SvgShape>& shapes = source_.document.shapes;
    const std::size_t outlines = source_.outlineShapes.size();
    const std::size_t regions = source_.regionShapes.size();
    const std::size_t step = next_++;
    if (step < outlines) {
        BeginOutlineShape(shapes[source_.outlineShapes[step]]);
    } else if (step < outlines + regions) {
        BeginRegion(shapes[source_.regionShapes[step - outlines]]);
    } else if (step == outlines + regions) {
        NameRegions(*art_);
    } else {
        RegionArt& region = art_->regions[step - outlines - regions - 1];
        label_ = std::make_unique<LabelSearch>(region, art_->outline.get());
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

// The rest of the mask being made at once, on several threads.
void PictureRasterising::FinishMask() {
    const eng::CoverageMask made = mask_->Finish();
    maskRows_(made, rowsTaken_, made.height);
    mask_.reset();
    MaskDone done = std::move(maskDone_);
    done();
}

PictureArtPtr PictureRasterising::Finish() {
    while (!Done()) {
        if (mask_) {
            FinishMask();
        } else {
            Step();
        }
    }
    if (art_->regions.empty()) {
        Report(eng::LogLevel::Error, source_.file, "rasterise",
               std::string("it has no regions (shapes in <g id=\"") + kRegionsLayer +
                   "\">) that cover any pixels; the level is left out");
        return nullptr;
    }
    return art_;
}

}  // namespace Content
