/*
 * Checks the three pieces a slider is put together from: a strip for the groove, a cap for either
 * end, and a round knob. Single pixels at known spots are sampled to show that the shapes fit
 * together and are cut out where they should be. Sizes that cannot be used must give a warning and
 * a piece of a usable size.
 */
#include "content/art/SliderArt.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/content/art/ArtChecks.h"

namespace Content::Art {
namespace {

constexpr eng::Colour32 kOrange{255, 150, 40, 255};

// Where a cap meets the strip, the two must look the same, or the groove shows a seam.
TEST(SliderArt, TheCapsOpenSideMatchesTheStrip) {
    const auto strip = SliderStrip(38, 92, kOrange);
    ASSERT_EQ(strip->Height(), 92);
    for (SliderEnd end : {SliderEnd::Left, SliderEnd::Right}) {
        const auto cap = SliderCap(end, 38, 92, kOrange);
        ASSERT_EQ(cap->Width(), 38);
        ASSERT_EQ(cap->Height(), 92);
        // The left cap meets the strip at its last column, the right cap at its first.
        const int open = end == SliderEnd::Left ? cap->Width() - 1 : 0;
        const int round = end == SliderEnd::Left ? 0 : cap->Width() - 1;
        int worst = 0;
        for (int y = 0; y < 92; ++y) {
            // The worst row counts, not the average, so one bad row is enough to fail.
            worst = std::max(worst, ArtChecks::Diff(cap->GetPixel(open, y), strip->GetPixel(0, y)));
        }
        EXPECT_LE(worst, 4) << "end " << static_cast<int>(end);
        // Row 63 is 17 below the middle, within the groove's half height of 19, so only the
        // rounding can leave it empty.
        EXPECT_EQ(cap->GetPixel(round, 92 / 2 + 17).a, 0) << "the round end is cut off";
    }
    EXPECT_EQ(strip->GetPixel(0, 0).a, 0) << "outside the groove: nothing";
    EXPECT_EQ(strip->GetPixel(0, 46).a, 255) << "inside the groove: solid";
}

TEST(SliderArt, TheKnobIsRoundWithItsColourInTheMiddle) {
    const auto knob = SliderKnob(88, kOrange);
    ASSERT_EQ(knob->Width(), 88);
    // About 59 pixels from the centre, well outside a radius of 44.
    EXPECT_EQ(knob->GetPixel(2, 85).a, 0);
    EXPECT_EQ(knob->GetPixel(85, 85).a, 0);
    const eng::Colour32 middle = knob->GetPixel(44, 44);
    EXPECT_GT(middle.r, 180);
    EXPECT_LT(middle.b, 100);
    EXPECT_EQ(SliderKnob(88, kOrange), knob) << "shared after the first use";
}

TEST(SliderArt, SizesOutOfRangeAreNamedAndReplaced) {
    struct Case {
        int groove, box;
    };
    // A tiny groove, a box smaller than its groove, and a huge box. The first already asks for 80,
    // so there the warning is the telling check.
    for (Case c : {Case{4, 80}, Case{40, 20}, Case{40, 5000}}) {
        eng::LogCapture log;
        const auto strip = SliderStrip(c.groove, c.box, kOrange);
        EXPECT_EQ(log.Warnings(), 1);
        EXPECT_TRUE(log.Contains("slider groove " + std::to_string(c.groove)));
        EXPECT_EQ(strip->Height(), 80);
    }
    eng::LogCapture log;
    EXPECT_EQ(SliderKnob(-3, kOrange)->Width(), 80);
    EXPECT_TRUE(log.Contains("knob size -3"));
}

}  // namespace
}  // namespace Content::Art
