// Rows split over threads: every row of the run is handed out once, whatever its size.

#include "engine/gfx/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace eng {
namespace {

TEST(ParallelRows, EveryRowOfTheRunIsMadeOnce) {
    struct Case {
        int first, end, width;
    };
    // Small runs stay on the calling thread; large ones are split.
    const Case cases[] = {{0, 0, 100}, {0, 3, 10}, {5, 9, 100000}, {0, 1024, 1024}, {17, 700, 950}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.end << " x " << c.width);
        std::vector<std::atomic<int>> made(1100);
        std::atomic<int> outside{0};
        ForRowsInParallel(c.first, c.end, c.width, [&](int a, int b) {
            if (a < c.first || b > c.end || a >= b) ++outside;
            for (int y = a; y < b; ++y) ++made[y];
        });
        EXPECT_EQ(outside.load(), 0);
        for (int y = 0; y < 1100; ++y) {
            ASSERT_EQ(made[y].load(), y >= c.first && y < c.end ? 1 : 0) << "row " << y;
        }
    }
}

TEST(ParallelRows, ARunAskedForInsideAPartIsMadeOnItsThread) {
    std::vector<std::atomic<int>> made(64 * 64);
    ForRowsInParallel(0, 64, 100000, [&](int a, int b) {
        for (int y = a; y < b; ++y) {
            ForRowsInParallel(0, 64, 100000, [&](int c, int d) {
                for (int x = c; x < d; ++x) ++made[x + y * 64];
            });
        }
    });
    for (int i = 0; i < 64 * 64; ++i) ASSERT_EQ(made[i].load(), 1) << i;
}

}  // namespace
}  // namespace eng
