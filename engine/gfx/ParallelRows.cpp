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
    // drawing. One run at a time: a run asked for meanwhile (from another thread, or from
    // inside a part) is made on its caller's thread, so nothing ever waits on another run.
    static std::mutex busy;
    static BandWorkers workers;
    const std::unique_lock<std::mutex> lock(busy, std::try_to_lock);
    if (!lock.owns_lock()) {
        rows(first, end);
        return;
    }
    workers.Run(parts, [&](int part) {
        rows(first + count * part / parts, first + count * (part + 1) / parts);
    });
}

}  // namespace eng
