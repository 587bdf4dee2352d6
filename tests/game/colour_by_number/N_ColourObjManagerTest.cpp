// The colour-by-number palette: which swatches a picture keeps, their numbers and counts, the
// selected swatch, and what happens when a colour is used up.

#include "game/colour_by_number/N_ColourObjManager.h"

#include <gtest/gtest.h>

#include "tests/game/colour_by_number/NumberScene.h"

namespace Paint {
namespace {

using Number = PaintUtility::Number;
using testsupport::EightColours;
using testsupport::NumberScene;

// Colours go through the palette's own bytes before they become floats, so a region painted with
// C(i) is exactly the colour of swatch i. The matching tests rest on this, as a difference of one
// 255th already matches nothing.
ColourF C(int i) {
    return ToColourF(EightColours()[i]);
}

// The scene is the fixture's base class, so a test sets its fields directly. Palette, pictures and
// the other settings must be in place before Open(), which builds from them. A test that wants
// other colours overwrites the eight given here.
class NumberPalette : public ::testing::Test, public NumberScene {
protected:
    NumberPalette() { palette = EightColours(); }
    float RestingX() { return Content().Position().x; }
    // Measured from the content's own x, so 0 means a swatch at rest and -0.6 one moved out by a
    // pick, wherever the content stands.
    float Shift(int swatch) { return SwatchObject(swatch).Position().x - RestingX(); }
};

// Numbers follow palette order, not the order of the regions. Colours 5, 1, 5, 3 leave swatches 1,
// 3 and 5, which become 0, 1 and 2, so the first region reads "2" although it comes first.
TEST_F(NumberPalette, APictureOfThreeOfEightColoursKeepsThoseSwatchesNumberedInPaletteOrder) {
    pictures = {{C(5), C(1), C(5), C(3)}};
    Open();
    for (int i = 0; i < 8; ++i) {
        const bool used = i == 1 || i == 3 || i == 5;
        EXPECT_EQ(SwatchObject(i).ActiveSelf(), used) << "swatch " << i;
    }
    ASSERT_EQ(Palette()._UsedCrayons.size(), 3u);
    const struct {
        int swatch;
        Number number;
        int count;
    } used[] = {{1, Number::zero, 1}, {3, Number::one, 1}, {5, Number::two, 2}};
    for (const auto& u : used) {
        EXPECT_EQ(Swatch(u.swatch).My_Number, u.number) << "swatch " << u.swatch;
        EXPECT_EQ(Swatch(u.swatch).usedInScene, u.count) << "swatch " << u.swatch;
        EXPECT_EQ(LabelOf(Swatch(u.swatch)), std::to_string(static_cast<int>(u.number)));
    }
    const char* labels[] = {"2", "0", "2", "1"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(LabelOf(Region(r)), labels[r]) << "region " << r;
    // Chaker starts at the number of different colours in use, not at the number of regions: 3
    // here for four regions.
    EXPECT_EQ(Levels().Chaker, 3);
}

// One step is 1/255, about 0.0039, and its square about 1.5e-5, so the match has to be tighter
// than that in each channel, alpha included.
TEST_F(NumberPalette, AColourOneStepOffInAnyChannelMatchesNoSwatch) {
    const ColourF exact = C(2);
    const float step = 1.0f / 255;
    const ColourF off[] = {{exact.r - step, exact.g, exact.b, exact.a},
                           {exact.r, exact.g - step, exact.b, exact.a},
                           {exact.r, exact.g, exact.b + step, exact.a},
                           {exact.r, exact.g, exact.b, exact.a - step}};
    for (const ColourF& colour : off) {
        NumberScene f;
        f.palette = EightColours();
        // The second region matches swatch 4 exactly. It shows that the unmatched swatch 2 takes
        // no number: swatch 4 still gets zero.
        f.pictures = {{colour, C(4)}};
        f.Open();
        EXPECT_FALSE(f.SwatchObject(2).ActiveSelf()) << "about 1.5e-5 apart squared";
        EXPECT_EQ(f.Region(0).Colour_No, NumberScene::kTemplateNumber) << "keeps its own number";
        EXPECT_EQ(f.Swatch(4).My_Number, Number::zero);
        EXPECT_EQ(f.Swatch(4).usedInScene, 1) << "the unmatched region is not counted";
        EXPECT_EQ(f.Levels().Chaker, 1);
    }
}

// Regions 0, 2 and 3 share colour 6, and region 1 has colour 0 so that the level is not finished.
// The count runs 3, 2, 1, 0, and only the step to 0 hides the swatch and takes Chaker from 2 to 1.
TEST_F(NumberPalette, ThreeRegionsOfOneColourUseTheSwatchUpOnTheThird) {
    pictures = {{C(6), C(0), C(6), C(6)}};
    Open();
    ASSERT_EQ(Swatch(6).usedInScene, 3);
    ASSERT_EQ(Levels().Chaker, 2);
    PickSwatch(6);
    EXPECT_NEAR(Shift(6), -0.6f, 1e-4f);
    const int regions[] = {0, 2, 3};
    for (int n = 0; n < 3; ++n) {
        PressRegion(regions[n]);
        EXPECT_EQ(Swatch(6).usedInScene, 2 - n);
        const bool usedUp = n == 2;
        EXPECT_EQ(SwatchObject(6).ActiveSelf(), !usedUp) << "after region " << regions[n];
        EXPECT_EQ(Levels().Chaker, usedUp ? 1 : 2);
    }
    EXPECT_NEAR(Shift(6), 0, 1e-4f) << "back in its place before it left";
    // With the selection cleared, the next pick has no hidden swatch to put back. The picked
    // number stays, so the two fields must not be taken as always agreeing.
    EXPECT_EQ(Picker().previousColor.Get(), nullptr);
    EXPECT_EQ(Picker()._Picked_C_No, Swatch(6).My_Number) << "the holder keeps the last pick";
}

// A pick does two things in turn: it returns the swatch held in previousColor and then moves out
// the new one, which takes its place there. Colour, number and tool type reach the holder in the
// same pick.
TEST_F(NumberPalette, PickingAThenBMovesABackAndBOut) {
    pictures = {{C(0), C(1)}};
    Open();
    PickSwatch(0);
    PickSwatch(1);
    EXPECT_NEAR(Shift(0), 0, 1e-4f);
    EXPECT_FALSE(Swatch(0).SelectedThis);
    EXPECT_NEAR(Shift(1), -0.6f, 1e-4f);
    EXPECT_TRUE(Swatch(1).SelectedThis);
    EXPECT_EQ(Picker().previousColor.Get(), &SwatchObject(1));
    EXPECT_EQ(Picker()._CurrentPickedcolor, EightColours()[1]);
    EXPECT_EQ(Picker()._Picked_C_No, Number::one);
    EXPECT_EQ(Picker()._ColorObjType, PaintUtility::ColourObjType::Crayon);
}

// The selected swatch is its own previousColor here. It must neither go back to 0 nor move a
// second time to -1.2, yet its colour and number are still handed over.
TEST_F(NumberPalette, AReleaseOnTheSelectedSwatchLeavesItOutAndSelected) {
    pictures = {{C(0), C(1)}};
    Open();
    PickSwatch(1);
    Picker()._Picked_C_No = Number::ten;  // shows that the pick is handed over again
    PickSwatch(1);
    EXPECT_NEAR(Shift(1), -0.6f, 1e-4f);
    EXPECT_TRUE(Swatch(1).SelectedThis);
    EXPECT_EQ(Picker()._Picked_C_No, Number::one);
}

// Swatches 0, 1 and 2 get numbers 0, 1 and 2. Both swatches of the doubled colour claim regions 0
// and 2, and the later one overwrites the number with 1. No region is left with number 0, so
// presses can lower only the counts of swatches 1 and 2, and Chaker goes from 3 to 1.
TEST_F(NumberPalette, TwoSwatchesOfOneColourBothCountItsRegionsAndTheLevelIsNeverWon) {
    palette = {EightColours()[0], EightColours()[0], EightColours()[1]};
    pictures = {{C(0), C(1), C(0)}};
    Open();
    EXPECT_TRUE(SwatchObject(0).ActiveSelf());
    EXPECT_TRUE(SwatchObject(1).ActiveSelf());
    EXPECT_EQ(Region(0).Colour_No, Number::one) << "the later swatch's number";
    EXPECT_EQ(Region(2).Colour_No, Number::one);
    EXPECT_EQ(Swatch(0).usedInScene, 2);
    EXPECT_EQ(Swatch(1).usedInScene, 2);
    for (int swatch : {1, 2}) {
        PickSwatch(swatch);
        // Pressing every region is harmless, since only those with the picked number respond: 0
        // and 2 for swatch 1, region 1 for swatch 2.
        for (int r = 0; r < 3; ++r) PressRegion(r);
    }
    EXPECT_FALSE(SwatchObject(1).ActiveSelf());
    EXPECT_FALSE(SwatchObject(2).ActiveSelf());
    EXPECT_TRUE(SwatchObject(0).ActiveSelf()) << "its count never returns to 0";
    EXPECT_EQ(Levels().Chaker, 1);
    // The panel is looked at only after the scene has run on, as one that opens with a delay would
    // not show right after the last press.
    RunFor(2);
    EXPECT_FALSE(Levels().VictoryPanel->ActiveSelf());
}

// Region 1 of picture 0 is the hidden one. It is still collected as a piece and counted, so
// pressing region 0 brings the count from 2 to 1 and not to 0, and Chaker stays at 2.
TEST_F(NumberPalette, ARegionOnAnInactiveObjectKeepsItsSwatchShownAndCounted) {
    pictures = {{C(3), C(3), C(2)}};
    inactiveRegions = {{0, 1}};
    Open();
    EXPECT_EQ(Palette()._Piece.size(), 3u);
    EXPECT_EQ(Swatch(3).usedInScene, 2);
    PickSwatch(3);
    PressRegion(0);
    EXPECT_EQ(Swatch(3).usedInScene, 1);
    EXPECT_TRUE(SwatchObject(3).ActiveSelf()) << "cannot be used up while the region hides";
    EXPECT_EQ(Levels().Chaker, 2);
}

TEST(NumberPaletteVisits, TheHintHandShowsOnTheFirstVisitOnlyAndThePreferenceIsSet) {
    NumberScene f;
    f.palette = EightColours();
    f.pictures = {{C(0)}};
    f.Open();
    EXPECT_TRUE(f.Palette().HintHand->ActiveSelf());
    EXPECT_TRUE(f.Palette().NumberFill_Played);
    // The default of 0 makes a key that was never written fail here. The stored 1 is what tells
    // the next visit that the hand has been shown.
    EXPECT_EQ(f.prefs->GetInt("NumberFill_PlayedInt", 0), 1);
    f.Levels().Retry();
    f.FinishReload();
    EXPECT_FALSE(f.Palette().HintHand->ActiveSelf()) << "a retry is a later visit";
}

// Swatches 2 and 3 have no palette entry and stay white. The warning comes once for the whole
// palette, not once per swatch, and white matches neither region, so they are hidden like other
// unused swatches.
TEST_F(NumberPalette, FewerColoursThanSwatchesWarnOnceAndTheRestKeepTheirOwnColour) {
    palette = {EightColours()[0], EightColours()[1]};
    swatches = 4;
    pictures = {{C(0), C(1)}};
    Open();
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("4 swatches"));
    EXPECT_EQ(Swatch(3).color, (Colour32{255, 255, 255, 255}));
    EXPECT_FALSE(SwatchObject(3).ActiveSelf()) << "a colour no region has";
    EXPECT_EQ(Levels().Chaker, 2);
}

// With one colour in use, 0 is the only valid number. Both 5 and -1 must be turned away before
// they index the used swatches, and the count of the real one stays at 1.
TEST_F(NumberPalette, AColouredNumberOutsideTheUsedColoursIsRefusedWithAWarning) {
    pictures = {{C(0)}};
    Open();
    Palette().Colored(5);
    Palette().Colored(-1);
    EXPECT_EQ(log.Warnings(), 2);
    EXPECT_EQ(Swatch(0).usedInScene, 1);
}

}  // namespace
}  // namespace Paint
