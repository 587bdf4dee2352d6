#pragma once
// A fill or stroke mask made a band of rows at a time, so that a large picture can be
// rasterised over several frames. Each row of a mask depends only on the shape, never on the
// other rows, so the rows made in bands are the rows made at once (FillMask and StrokeMask are
// this, run through, the rest on several threads).
//
//   eng::MaskInBands fill = eng::MaskInBands::Fill(1024, 1024, shape.subpaths, rule, toPixels);
//   while (fill.MakeRows(64)) { /* the next frame */ }
//   eng::CoverageMask mask = fill.Finish();

#include <functional>
#include <memory>
#include <vector>

#include "engine/vector/CoverageMask.h"

namespace eng {

class MaskInBands {
public:
    static MaskInBands Fill(int canvasWidth, int canvasHeight, const std::vector<Subpath>& paths,
                            FillRule rule, const Affine2& toPixels);
    static MaskInBands Stroke(int canvasWidth, int canvasHeight, const std::vector<Subpath>& paths,
                              float width, const Affine2& toPixels);

    // Makes the next `rows` rows (at least one); true while any are left.
    bool MakeRows(int rows);
    bool Done() const { return next_ >= mask_.height; }
    int RowsLeft() const { return mask_.height - next_; }
    // The mask placed and sized from the start; its rows [0, RowsMade()) are made.
    const CoverageMask& Made() const { return mask_; }
    int RowsMade() const { return next_; }
    // The rows left, on several threads at once, then the mask (empty when the shape covers
    // none of the canvas). The bands' state is freed.
    CoverageMask Finish();

    // The mask's rows [first, end) (of its own rows, top-down), given the mask to write.
    using Rows = std::function<void(CoverageMask& mask, int first, int end)>;
    MaskInBands() = default;  // covers nothing
    MaskInBands(CoverageMask sized, Rows rows);

private:
    CoverageMask mask_;  // placed and sized; values made up to next_
    Rows rows_;
    int next_ = 0;
};

}  // namespace eng
