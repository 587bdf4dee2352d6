// Strokes by distance: a round-joined, round-capped stroke is exactly the set of points within
// half the width of its centre line, so each pixel takes the distance from its centre to the
// nearest segment and turns it into coverage with a one-pixel ramp.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/vector/CoverageMask.h"
#include "engine/vector/MaskInBands.h"
#include "engine/vector/PixelPaths.h"

namespace eng {

namespace {

// Clamps before converting, since a coordinate far outside the picture would not fit an int.
int ClampToInt(double v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, double(lo), double(hi)));
}

double SquaredDistanceToSegment(double px, double py, DPoint a, DPoint b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return ex * ex + ey * ey;
}

// The least squared distance to the centre line of each pixel in the rows [rowsFrom, rowsTo)
// of a mask placed at (x0, y0): a band's field is the band's own, so a large stroke never
// holds a field for all its rows at once, and bands made on several threads share nothing.
class DistanceField {
public:
    DistanceField(int x0, int y0, int width, double reach, int rowsFrom, int rowsTo)
        : x0_(x0),
          y0_(y0),
          width_(width),
          rowsFrom_(rowsFrom),
          rowsTo_(rowsTo),
          reach_(reach),
          nearest_(static_cast<std::size_t>(width) * (rowsTo - rowsFrom), reach * reach) {}

    // Lowers the stored distance of every pixel within `reach` of the segment. Each row only
    // visits the columns where the segment, widened by `reach`, can be.
    void AddSegment(DPoint a, DPoint b) {
        int firstRow =
            ClampToInt(std::floor(std::min(a.y, b.y) - reach_) - y0_, rowsFrom_, rowsTo_);
        int lastRow =
            ClampToInt(std::ceil(std::max(a.y, b.y) + reach_) - y0_, rowsFrom_ - 1, rowsTo_ - 1);
        double dy = b.y - a.y;
        for (int row = firstRow; row <= lastRow; ++row) {
            double cy = y0_ + row + 0.5;
            double lo = 0, hi = 1;
            if (std::fabs(dy) > 1e-12) {
                double ta = (cy - reach_ - a.y) / dy, tb = (cy + reach_ - a.y) / dy;
                lo = std::max(0.0, std::min(ta, tb));
                hi = std::min(1.0, std::max(ta, tb));
                if (lo > hi) continue;
            }
            double xa = a.x + (b.x - a.x) * lo, xb = a.x + (b.x - a.x) * hi;
            int first = ClampToInt(std::floor(std::min(xa, xb) - reach_) - x0_, 0, width_);
            int last = ClampToInt(std::ceil(std::max(xa, xb) + reach_) - x0_, -1, width_ - 1);
            double* out = &nearest_[static_cast<std::size_t>(row - rowsFrom_) * width_];
            for (int col = first; col <= last; ++col) {
                double d2 = SquaredDistanceToSegment(x0_ + col + 0.5, cy, a, b);
                if (d2 < out[col]) out[col] = d2;
            }
        }
    }

    // Full coverage up to half a pixel inside the edge, none half a pixel outside. Strokes
    // thinner than a pixel are also made fainter, so a hairline does not look bold.
    // Into the band's rows of `values` (the mask's, width * height of them).
    void Resolve(double halfWidth, std::vector<float>& values) const {
        double thin = std::min(1.0, 2 * halfWidth);
        double untouched = reach_ * reach_;
        float* out = &values[static_cast<std::size_t>(rowsFrom_) * width_];
        for (std::size_t i = 0; i < nearest_.size(); ++i) {
            if (nearest_[i] >= untouched) {
                out[i] = 0;
                continue;
            }
            double c = std::clamp(halfWidth + 0.5 - std::sqrt(nearest_[i]), 0.0, 1.0);
            out[i] = static_cast<float>(c * thin);
        }
    }

private:
    int x0_, y0_, width_, rowsFrom_, rowsTo_;
    double reach_;
    std::vector<double> nearest_;
};

}  // namespace

MaskInBands MaskInBands::Stroke(int canvasWidth, int canvasHeight,
                                const std::vector<Subpath>& paths, float width,
                                const Affine2& toPixels) {
    double halfWidth = width * std::sqrt(std::fabs(double(toPixels.Determinant()))) / 2;
    if (canvasWidth <= 0 || canvasHeight <= 0 || !(halfWidth > 0) || !std::isfinite(halfWidth))
        return {};
    double reach = halfWidth + 0.5;
    PixelPaths pixels = ToPixels(paths, toPixels, 0);
    if (pixels.Empty()) return {};
    const double minX = pixels.minX, minY = pixels.minY, maxX = pixels.maxX, maxY = pixels.maxY;
    int x0 = ClampToInt(std::floor(minX - reach), 0, canvasWidth);
    int x1 = ClampToInt(std::ceil(maxX + reach), 0, canvasWidth);
    int y0 = ClampToInt(std::floor(minY - reach), 0, canvasHeight);
    int y1 = ClampToInt(std::ceil(maxY + reach), 0, canvasHeight);
    if (x1 <= x0 || y1 <= y0) return {};
    CoverageMask mask;
    mask.x = x0;
    mask.y = y0;
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    mask.values.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
    auto shape = std::make_shared<PixelPaths>(std::move(pixels));
    // Each pixel keeps the least distance to any segment, whatever their order, so a large
    // stroke's rows can be made apart: in bands, or on several threads, each taking every
    // segment over its rows.
    return {std::move(mask), [shape, halfWidth, reach](CoverageMask& m, int rowsFrom, int rowsTo) {
                DistanceField field(m.x, m.y, m.width, reach, rowsFrom, rowsTo);
                const std::vector<std::vector<DPoint>>& lines = shape->points;
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    const std::vector<DPoint>& line = lines[k];
                    if (line.empty()) continue;
                    // A subpath of one point, or of points all in one place, is a dot: a
                    // round cap.
                    if (line.size() == 1) field.AddSegment(line[0], line[0]);
                    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                        field.AddSegment(line[i], line[i + 1]);
                    }
                    if (shape->closed[k] && line.size() > 2) {
                        field.AddSegment(line.back(), line.front());
                    }
                }
                field.Resolve(halfWidth, m.values);
            }};
}

CoverageMask StrokeMask(int canvasWidth, int canvasHeight, const std::vector<Subpath>& paths,
                        float width, const Affine2& toPixels) {
    return MaskInBands::Stroke(canvasWidth, canvasHeight, paths, width, toPixels).Finish();
}

}  // namespace eng
