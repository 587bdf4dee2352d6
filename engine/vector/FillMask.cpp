// Filling by signed-area accumulation: every edge adds, to each cell it crosses, the area of
// the cell lying to its right (signed by the edge's direction) and carries the rest to the next
// cell; a running sum along each row then gives the exact winding-weighted coverage. Two
// shapes that share an edge therefore add up to exactly full coverage along it.

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/vector/CoverageMask.h"
#include "engine/vector/MaskInBands.h"
#include "engine/vector/PixelPaths.h"

namespace eng {

namespace {

class Accumulator {
public:
    Accumulator(int width, int height)
        : width_(width),
          height_(height),
          stride_(width + 2),
          cells_(new float[static_cast<std::size_t>(stride_) * height]) {}

    // Rows [rowsFrom, rowsTo) start empty; each band clears its own, so a large mask's memory
    // is touched a band at a time.
    void ClearRows(int rowsFrom, int rowsTo) {
        std::fill(&cells_[static_cast<std::size_t>(rowsFrom) * stride_],
                  &cells_[static_cast<std::size_t>(rowsTo) * stride_], 0.0f);
    }

    int Height() const { return height_; }
    int Width() const { return width_; }

    // An edge in mask pixel coordinates, in the rows [rowsFrom, rowsTo) only.
    void AddEdge(DPoint a, DPoint b, int rowsFrom, int rowsTo) {
        if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)))
            return;
        if (a.y == b.y) return;
        double dir = 1;
        if (a.y > b.y) {
            std::swap(a, b);
            dir = -1;
        }
        if (b.y <= 0 || a.y >= height_) return;
        double slope = (b.x - a.x) / (b.y - a.y);
        // Clamped as doubles first: an edge may reach far outside the picture.
        int firstRow = static_cast<int>(std::max(double(rowsFrom), std::floor(a.y)));
        int lastRow = static_cast<int>(std::min(double(rowsTo), std::ceil(b.y))) - 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            double top = std::max(a.y, double(row)), bottom = std::min(b.y, double(row + 1));
            if (bottom <= top) continue;
            AddRowPiece(row, a.x + (top - a.y) * slope, a.x + (bottom - a.y) * slope,
                        (bottom - top) * dir);
        }
    }

    // Rows [rowsFrom, rowsTo) of the coverage, into `out` (width * height values).
    void Resolve(FillRule rule, std::vector<float>& out, int rowsFrom, int rowsTo) const {
        for (int row = rowsFrom; row < rowsTo; ++row) {
            const float* cell = &cells_[static_cast<std::size_t>(row) * stride_];
            float* dst = &out[static_cast<std::size_t>(row) * width_];
            float sum = 0;
            for (int i = 0; i < width_; ++i) {
                sum += cell[i];
                float w = std::fabs(sum);
                if (rule == FillRule::EvenOdd) {
                    w = std::fmod(w, 2.0f);
                    if (w > 1) w = 2 - w;
                }
                dst[i] = w < 1 ? w : 1.0f;
            }
        }
    }

private:
    // The part of an edge inside one row, from x = xa to x = xb; `dy` is its signed height.
    // Parts left of the mask act as if on its left border (they cover the whole row), parts
    // right of it fall into the spare column and never show.
    void AddRowPiece(int row, double xa, double xb, double dy) {
        double lo = std::min(xa, xb), hi = std::max(xa, xb);
        double span = hi - lo;
        if (span < 1e-12 || !(span < 1e300)) {
            AddCells(row, Clamp(lo), Clamp(hi), dy);
            return;
        }
        double cuts[4] = {lo, std::clamp(0.0, lo, hi), std::clamp(double(width_), lo, hi), hi};
        for (int k = 0; k < 3; ++k) {
            double from = cuts[k], to = cuts[k + 1];
            if (to <= from) continue;
            AddCells(row, Clamp(from), Clamp(to), dy * ((to - from) / span));
        }
    }

    double Clamp(double x) const { return std::clamp(x, 0.0, double(width_)); }

    // Both ends inside [0, width]; split at every pixel border.
    void AddCells(int row, double lo, double hi, double dy) {
        if (hi - lo < 1e-12) {
            AddCell(row, lo, hi, dy);
            return;
        }
        double span = hi - lo;
        double x = lo;
        while (x < hi) {
            double next = std::min(std::floor(x) + 1.0, hi);
            AddCell(row, x, next, dy * ((next - x) / span));
            x = next;
        }
    }

    void AddCell(int row, double xa, double xb, double dy) {
        double mid = (xa + xb) / 2;
        int i = std::clamp(static_cast<int>(std::floor(mid)), 0, width_);
        double inside = std::clamp(mid - i, 0.0, 1.0);  // share of the cell left of the edge
        float* cell = &cells_[static_cast<std::size_t>(row) * stride_ + i];
        cell[0] += static_cast<float>(dy * (1 - inside));
        cell[1] += static_cast<float>(dy * inside);
    }

    int width_, height_, stride_;
    std::unique_ptr<float[]> cells_;
};

}  // namespace

MaskInBands MaskInBands::Fill(int canvasWidth, int canvasHeight, const std::vector<Subpath>& paths,
                              FillRule rule, const Affine2& toPixels) {
    if (canvasWidth <= 0 || canvasHeight <= 0) return {};
    PixelPaths pixels = ToPixels(paths, toPixels, 2);
    if (pixels.Empty()) return {};
    const double minX = pixels.minX, minY = pixels.minY, maxX = pixels.maxX, maxY = pixels.maxY;
    int x0 = static_cast<int>(std::clamp(std::floor(minX), 0.0, double(canvasWidth)));
    int x1 = static_cast<int>(std::clamp(std::ceil(maxX), 0.0, double(canvasWidth)));
    int y0 = static_cast<int>(std::clamp(std::floor(minY), 0.0, double(canvasHeight)));
    int y1 = static_cast<int>(std::clamp(std::ceil(maxY), 0.0, double(canvasHeight)));
    if (x1 <= x0 || y1 <= y0) return {};

    CoverageMask mask;
    mask.x = x0;
    mask.y = y0;
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    mask.values.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
    auto acc = std::make_shared<Accumulator>(x1 - x0, y1 - y0);
    auto rings = std::make_shared<std::vector<std::vector<DPoint>>>(std::move(pixels.points));
    // A row's cells take only that row's pieces of the edges, in the edges' order, so a large
    // shape's rows can be made apart: in bands, or on several threads, each taking every edge
    // over its rows.
    return {std::move(mask), [acc, rings, rule, x0, y0](CoverageMask& m, int rowsFrom, int rowsTo) {
                acc->ClearRows(rowsFrom, rowsTo);
                for (const std::vector<DPoint>& ring : *rings) {
                    for (std::size_t i = 0; i < ring.size(); ++i) {
                        DPoint a = ring[i], b = ring[(i + 1) % ring.size()];
                        acc->AddEdge({a.x - x0, a.y - y0}, {b.x - x0, b.y - y0}, rowsFrom, rowsTo);
                    }
                }
                acc->Resolve(rule, m.values, rowsFrom, rowsTo);
            }};
}

CoverageMask FillMask(int canvasWidth, int canvasHeight, const std::vector<Subpath>& paths,
                      FillRule rule, const Affine2& toPixels) {
    return MaskInBands::Fill(canvasWidth, canvasHeight, paths, rule, toPixels).Finish();
}

}  // namespace eng
