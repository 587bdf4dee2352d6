// The outside of a picture's outline: reached from the corners through what the outline does
// not cover whole; what the outline closes in is never reached, each pixel asked once.

#include "game/shell/OutsideOutline.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace Paint {
namespace {

constexpr int kSide = 20;

// A square outline from 3 to 16, soft (half covered) one pixel outside it; `gapAt` >= 0
// leaves a hole in its top side there.
float Cover(int x, int y, int gapAt) {
    const bool onLine = (x >= 3 && x <= 16 && (y == 3 || y == 16)) ||
                        (y >= 3 && y <= 16 && (x == 3 || x == 16));
    if (onLine && !(y == 16 && x == gapAt)) return 1.0f;
    const bool soft = (x == 2 || x == 17) && y >= 2 && y <= 17;
    return soft ? 0.5f : 0.0f;
}

struct Visit {
    std::map<std::pair<int, int>, int> asked;
    std::map<std::pair<int, int>, float> outside;
};

Visit VisitWithGap(int gapAt) {
    Visit v;
    VisitOutsideOutline(
        kSide, kSide,
        [&](int x, int y) {
            ++v.asked[{x, y}];
            return Cover(x, y, gapAt);
        },
        [&](int x, int y, float cover) { v.outside[{x, y}] = cover; });
    return v;
}

TEST(OutsideOutline, ReachesWhatLiesOutsideAClosedOutlineOnlyAskingEachPixelOnce) {
    const Visit v = VisitWithGap(-1);
    // Everything beyond the outline: the whole square minus the 14 x 14 it holds.
    EXPECT_EQ(v.outside.size(), static_cast<size_t>(kSide * kSide - 14 * 14));
    EXPECT_FALSE(v.outside.count({10, 10}));
    EXPECT_FALSE(v.outside.count({3, 3}));
    EXPECT_EQ(v.outside.at({0, 0}), 0.0f);
    EXPECT_EQ(v.outside.at({2, 10}), 0.5f);  // the soft edge keeps its cover
    for (const auto& [pixel, times] : v.asked) EXPECT_EQ(times, 1) << pixel.first << ", " << pixel.second;
    EXPECT_FALSE(v.asked.count({10, 10})) << "nothing inside is asked";
}

TEST(OutsideOutline, AGapInTheOutlineLetsTheOutsideIn) {
    const Visit v = VisitWithGap(9);
    EXPECT_TRUE(v.outside.count({10, 10}));
    EXPECT_EQ(v.outside.size(), static_cast<size_t>(kSide * kSide - (14 * 4 - 4) + 1));
}

TEST(OutsideOutline, AnOutlineCoveringTheCornersLeavesNothingOutside) {
    int asked = 0, outside = 0;
    VisitOutsideOutline(
        4, 3,
        [&](int, int) {
            ++asked;
            return 1.0f;
        },
        [&](int, int, float) { ++outside; });
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(asked, 4);  // the four corners
}

}  // namespace
}  // namespace Paint
