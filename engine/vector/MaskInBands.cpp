/*
 * Tracks how many rows of a mask are made and hands the row maker consecutive ranges, which Finish
 * may split over threads.
 */
#include "engine/vector/MaskInBands.h"

#include <algorithm>

#include "engine/gfx/ParallelRows.h"

namespace eng {

MaskInBands::MaskInBands(CoverageMask sized, Rows rows)
    : mask_(std::move(sized)), rows_(std::move(rows)) {
    // A mask with rows but no width would otherwise not count as done.
    if (mask_.Empty()) mask_ = {};
}

bool MaskInBands::MakeRows(int rows) {
    if (Done()) return false;
    const int end = std::min(mask_.height, next_ + std::max(rows, 1));
    rows_(mask_, next_, end);
    next_ = end;
    return !Done();
}

CoverageMask MaskInBands::Finish() {
    if (!Done()) {
        ForRowsInParallel(next_, mask_.height, mask_.width,
                          [this](int first, int end) { rows_(mask_, first, end); });
        next_ = mask_.height;
    }
    rows_ = nullptr;
    return std::move(mask_);
}

}  // namespace eng
