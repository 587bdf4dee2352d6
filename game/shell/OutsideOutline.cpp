/*
 * A flood fill from the four corners, using its own stack instead of recursion so that a large
 * picture cannot exhaust the call stack. The reach lambda tests, marks and reports a pixel, and
 * the loop spreads from each one it pushed.
 */
#include "game/shell/OutsideOutline.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Paint {

void VisitOutsideOutline(int width, int height, const std::function<float(int, int)>& cover,
                         const std::function<void(int, int, float)>& outside) {
    if (width <= 0 || height <= 0) return;
    // 0 not asked yet, 1 outside, 2 covered whole.
    std::vector<std::uint8_t> seen(static_cast<size_t>(width) * height, 0);
    std::vector<std::pair<int, int>> next;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t& mark = seen[static_cast<size_t>(y) * width + x];
        // Corners coincide in a picture one pixel wide or high; the mark keeps them from being
        // reported twice.
        if (mark != 0) return;
        const float covered = cover(x, y);
        if (covered >= 1.0f) {
            mark = 2;
            return;
        }
        // A partly covered pixel, say 0.5, counts as outside and the fill goes on through it.
        mark = 1;
        outside(x, y, covered);
        next.emplace_back(x, y);
    };
    reach(0, 0);
    reach(width - 1, 0);
    reach(0, height - 1);
    reach(width - 1, height - 1);
    while (!next.empty()) {
        const auto [x, y] = next.back();
        next.pop_back();
        reach(x - 1, y);
        reach(x + 1, y);
        reach(x, y - 1);
        reach(x, y + 1);
    }
}

}  // namespace Paint
