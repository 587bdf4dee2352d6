/*
 * Checks how DirtyRects gathers changed screen areas. Reset hands it the screen and starts it
 * empty, Add cuts, drops or merges what it is given, and Rects and Bounds are read back once a
 * case has added its whole list.
 */
#include "engine/gfx/DirtyRects.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using eng::DirtyRects;
using eng::RectInt;

const RectInt kScreen{0, 0, 1280, 720};

TEST(DirtyRects, MergesOnlyWhereTheUnionCostsLittleMore) {
    struct Case {
        const char* what;
        std::vector<RectInt> added;
        std::vector<RectInt> kept;
    };
    // Near is judged loosely: two 20 x 20 squares merge although their 60 x 60 union has 3600
    // pixels against their own 800. The far pair's union would have 697600 against 40000.
    const Case cases[] = {
        {"far apart stay apart",
         {{10, 10, 100, 100}, {900, 500, 200, 150}},
         {{10, 10, 100, 100}, {900, 500, 200, 150}}},
        {"overlapping much merge", {{10, 10, 100, 100}, {30, 20, 100, 100}}, {{10, 10, 120, 110}}},
        {"side by side merge", {{0, 0, 50, 40}, {50, 0, 50, 40}}, {{0, 0, 100, 40}}},
        {"small and near merge", {{0, 0, 20, 20}, {40, 40, 20, 20}}, {{0, 0, 60, 60}}},
        {"a bridge joins both",
         {{0, 0, 100, 100}, {300, 0, 100, 100}, {100, 0, 200, 100}},
         {{0, 0, 400, 100}}},
        {"cut to the screen, empties dropped",
         {{-50, -50, 100, 100}, {2000, 10, 5, 5}, {5, 5, 0, 9}},
         {{0, 0, 50, 50}}},
    };
    for (const Case& c : cases) {
        DirtyRects dirty;
        dirty.Reset(kScreen);
        for (const RectInt& r : c.added) dirty.Add(r);
        EXPECT_EQ(dirty.Rects(), c.kept) << c.what;
        RectInt bounds{};
        for (const RectInt& r : c.kept) bounds = bounds.Union(r);
        EXPECT_EQ(dirty.Bounds(), bounds) << c.what;
    }
}

TEST(DirtyRects, ManyScatteredRectanglesBecomeOne) {
    DirtyRects dirty;
    dirty.Reset(kScreen);
    // Along a diagonal, each too far from the others to merge.
    for (int i = 0; i < DirtyRects::kMaxRects; ++i) dirty.Add({i * 75, i * 42, 10, 10});
    EXPECT_EQ(dirty.Rects().size(), static_cast<size_t>(DirtyRects::kMaxRects));
    // One rectangle over the limit folds the whole list into its union, which ends at 1200 + 10
    // across and 680 + 10 down.
    dirty.Add({1200, 680, 10, 10});
    EXPECT_EQ(dirty.Rects(), (std::vector<RectInt>{{0, 0, 1210, 690}}));
    dirty.Reset(kScreen);
    EXPECT_TRUE(dirty.Empty());
}

}  // namespace
