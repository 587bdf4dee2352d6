/*
 * Hands numbered bands to a pool of workers and counts the calls, to check that each band from 0
 * to count - 1 runs exactly once.
 */
#include "engine/gfx/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(BandWorkers, EveryBandRunsExactlyOnceJobAfterJob) {
    eng::BandWorkers workers;
    // The same workers take all these jobs in turn, larger and smaller, including one with no
    // bands.
    for (int count : {0, 1, 2, 7, 64, 3}) {
        std::vector<std::atomic<int>> runs(count);
        workers.Run(count, [&](int band) { runs[band].fetch_add(1); });
        for (int band = 0; band < count; ++band) {
            EXPECT_EQ(runs[band].load(), 1) << "band " << band << " of " << count;
        }
    }
}

TEST(BandWorkers, NegativeCountRunsNothing) {
    eng::BandWorkers workers;
    int calls = 0;
    workers.Run(-3, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(BandWorkers, AvailableIsBetweenOneAndEight) {
    EXPECT_GE(eng::BandWorkers::Available(), 1);
    EXPECT_LE(eng::BandWorkers::Available(), 8);
}

}  // namespace
