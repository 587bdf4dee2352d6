// The help beyond the numbers: the parts of the picked number glow until they are coloured,
// and a press on a part of another number gets a small shake of its number.

#include <gtest/gtest.h>

#include "engine/gfx/SpriteRenderer.h"
#include "game/colour_by_number/NotThisOneCue.h"
#include "game/colour_by_number/NumberHighlight.h"
#include "tests/game/colour_by_number/NumberScene.h"

namespace Paint {
namespace {

using Kind = PaintUtility::ColourObjType;
using testsupport::EightColours;
using testsupport::NumberScene;

// Gives a region's colour from its palette index, 0 to 7. The tests here share one picture, open
// it, pick a swatch by tapping and then read the glow, tint and label position back from the
// region's own components. Both helps work over time, so frames must run between a tap and a
// check.
ColourF C(int i) {
    return ToColourF(EightColours()[i]);
}

// The tint of a region at rest; a glow that ends must put exactly this back.
const ColourF kWhite{1, 1, 1, 1};

class NumberHints : public ::testing::Test, public NumberScene {
protected:
    // Runs before the test body, so the picture is in place when Open builds the scene from it.
    NumberHints() {
        palette = EightColours();
        // Colour 1 is number 0 (regions 0 and 2), colour 5 number 1 (region 1).
        pictures = {{C(1), C(5), C(1)}};
    }
    NumberHighlight& Glow(int region) {
        return *Region(region).Owner().GetComponent<NumberHighlight>();
    }
    ColourF Tint(int region) {
        return Region(region).Owner().GetComponent<eng::SpriteRenderer>()->color;
    }
    NotThisOneCue& Cue(int region) { return *Region(region).Owner().GetComponent<NotThisOneCue>(); }
    // Returns a copy, so a position taken before a press stays fixed while the label moves. The
    // region must have its label already, which means after Open.
    eng::Vec3 LabelAt(int region) { return Region(region)._TextObjTmp->Owner().LocalPosition(); }
};

TEST(NumberGlow, BreathesBetweenASoftAndAStrongerShareOfTheColour) {
    const ColourF red{1, 0, 0, 1};
    const struct {
        // One full pulse: the least share at its start, the most halfway through and the least
        // again at its end, so pulses join without a jump.
        double seconds;
        float share;
    } cases[] = {{0, NumberHighlight::kLeast},
                 {NumberHighlight::kPulseSeconds / 2, NumberHighlight::kMost},
                 {NumberHighlight::kPulseSeconds, NumberHighlight::kLeast}};
    for (const auto& c : cases) {
        const ColourF glow = NumberHighlight::Glow(red, c.seconds);
        EXPECT_NEAR(glow.r, 1, 1e-5f);
        // The glow blends from white towards the colour, each channel being 1 - share * (1 -
        // channel). Red has 1 in its first channel, which stays 1, and 0 in the others, which fall
        // to 1 - share.
        EXPECT_NEAR(glow.g, 1 - c.share, 1e-4f) << c.seconds << " s";
        EXPECT_NEAR(glow.b, 1 - c.share, 1e-4f) << c.seconds << " s";
        EXPECT_EQ(glow.a, 1);
    }
}

TEST_F(NumberHints, ThePartsOfThePickedNumberGlowUntilTheyAreColoured) {
    Open();
    RunFor(0.2f);
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(Glow(r).Lit()) << "nothing picked yet";

    PickSwatch(1);
    RunFor(0.3f);
    EXPECT_TRUE(Glow(0).Lit());
    EXPECT_TRUE(Glow(2).Lit());
    EXPECT_FALSE(Glow(1).Lit());
    EXPECT_EQ(Tint(1), kWhite);
    const ColourF tint = Tint(0);
    // Colour 1 is (255, 136, 20): red is full and stays at 1, while blue, about 0.08, pulls the
    // tint down the most. That holds at any point of the pulse, so the exact time doesn't matter.
    EXPECT_LT(tint.b, 1) << "tinted towards orange";
    EXPECT_GT(tint.r, tint.b);

    PressRegion(0);
    RunFor(2 * kDt);
    EXPECT_FALSE(Glow(0).Lit()) << "coloured: the glow ends";
    EXPECT_EQ(Tint(0), kWhite);
    // Region 2 has the same number and is still white, so colouring region 0 must not end the glow
    // for the whole number.
    EXPECT_TRUE(Glow(2).Lit()) << "the last one still glows";

    PickSwatch(5);
    RunFor(2 * kDt);
    // Region 2 was never coloured; it goes dark because the picked number is now 1, and its tint
    // has to be reset as well.
    EXPECT_FALSE(Glow(2).Lit());
    EXPECT_EQ(Tint(2), kWhite);
    EXPECT_TRUE(Glow(1).Lit());
}

TEST_F(NumberHints, APressOnAnotherNumberShakesItsLabelBrieflyAndChangesNothingElse) {
    Open();
    const eng::Vec3 home = LabelAt(1);
    PickSwatch(1);
    // The pointer goes down without PressRegion so that the frames can be counted: three of them,
    // 0.05 seconds, land in the middle of the shake.
    world.GetInput().PointerDown(eng::Camera::Main(world)->WorldToScreenPoint(
        {Region(1).Owner().Position().x, Region(1).Owner().Position().y}));
    world.Frame(kDt);
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_EQ(Cue(1).Cues(), 1);
    EXPECT_NE(LabelAt(1).x, home.x) << "shaking";
    EXPECT_NEAR(LabelAt(1).x, home.x, NotThisOneCue::kShakeWidth + 1e-5f) << "a tiny shake";
    EXPECT_EQ(LabelAt(1).y, home.y);
    RunFor(NotThisOneCue::kShakeSeconds + 0.05f);
    // An exact comparison: the label must return to its stored place, as a leftover from added
    // offsets would build up over many presses.
    EXPECT_EQ(LabelAt(1), home) << "back in place";
    EXPECT_FALSE(Region(1).Coloured);
    // Region 1 is the one part in colour 5, so the count of 1 shows that the wrong press used
    // nothing up.
    EXPECT_EQ(Swatch(5).usedInScene, 1);
    EXPECT_EQ(LabelOf(Region(1)), "1");
    EXPECT_TRUE(SwatchObject(1).ActiveSelf());
}

TEST_F(NumberHints, NoCueForTheRightNumberAColouredPartTheEraserOrBeforeAPick) {
    Open();
    PressRegion(1);
    EXPECT_EQ(Cue(1).Cues(), 0) << "before any pick";
    PickSwatch(1);
    PressRegion(0);
    EXPECT_EQ(Cue(0).Cues(), 0) << "the right number";
    PickSwatch(5);
    // Region 0 has number 0 and the pick is now number 1, so the numbers do differ; being coloured
    // is what keeps the cue away.
    PressRegion(0);
    EXPECT_EQ(Cue(0).Cues(), 0) << "already coloured";
    // No region uses colour 7, so its swatch is hidden and has to be activated before a tap can
    // reach it. The kind is set before the pick, and region 2 is still uncoloured, which leaves
    // the eraser as the reason for no cue.
    Swatch(7).My_Type = Kind::Eraser;
    SwatchObject(7).SetActive(true);
    PickSwatch(7);
    PressRegion(2);
    EXPECT_EQ(Cue(2).Cues(), 0) << "the eraser";
}

}  // namespace
}  // namespace Paint
