#include "engine/gfx/ParallelRows.h"

#include <algorithm>
#include <mutex>

#include "engine/gfx/BandWorkers.h"

namespace eng {

namespace {

// Below this many pixels a run is made on the calling thread: waking the threads would cost
// more than it saves.
constexpr long kPixelsWorthSplitting = 32 * 1024;
constexpr int kRowsPerPartAtLeast = 4;

}  // namespace

void ForRowsInParallel(int first, int end, int width, const std::function<void(int, int)>& rows) {
    const int count = end - first;
    if (count <= 0) return;
    const int parts = std::min(BandWorkers::Available(), count / kRowsPerPartAtLeast);
    if (parts <= 1 || static_cast<long>(count) * width < kPixelsWorthSplitting) {
        rows(first, end);
        return;
    }
    // Threads of their own, apart from the compositor's: pixels may be made inside a frame's
    // drawing. One run at a time; another thread asking meanwhile waits its turn.
    static std::mutex busy;
    static BandWorkers workers;
    const std::lock_guard<std::mutex> lock(busy);
    workers.Run(parts, [&](int part) {
        rows(first + count * part / parts, first + count * (part + 1) / parts);
    });
}

}  // namespace eng
