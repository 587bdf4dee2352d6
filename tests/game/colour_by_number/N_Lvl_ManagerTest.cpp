// The colour-by-number level flow: the chosen picture, Next, Retry and Leave, the back panel,
// and the victory panel one second after the last colour is used up.

#include "game/colour_by_number/N_Lvl_Manager.h"

#include <gtest/gtest.h>

#include "tests/game/colour_by_number/NumberScene.h"

namespace Paint {
namespace {

using testsupport::EightColours;
using testsupport::NumberScene;

// Turns an index into the crayon colours, 0 to 7 and not range-checked, into the float colour a
// region carries, so the tests here can write pictures as lists of indices. Each test fills
// palette and pictures first, because Open builds the scene from them, then works through taps and
// button calls and lets frames pass before it looks at the result. Levels(), Palette() and
// Region() look their components up at each call, so they still fit after a reload has replaced
// the scene.
ColourF C(int i) {
    return ToColourF(EightColours()[i]);
}

// Picture i has i + 1 regions, in colours 0, 1, ... so each picture is told by its size.
NumberScene& Pictures(NumberScene& f, int count) {
    // Appends to pictures without clearing it, so it belongs on a fresh scene. A count of 3 gives
    // the colours {0}, {0, 1} and {0, 1, 2}; the remainder by 8 would make a ninth region repeat
    // colour 0. The same scene is returned so that Open can be chained.
    f.palette = EightColours();
    for (int i = 0; i < count; ++i) {
        NumberScene::Colours colours;
        for (int k = 0; k <= i; ++k) colours.push_back(C(k % 8));
        f.pictures.push_back(colours);
    }
    return f;
}

class NumberLevels : public ::testing::Test, public NumberScene {
protected:
    std::string Shown() {
        // InstanciatedLvl is null when there is no picture to show, hence the "none".
        eng::Object* level = Levels().InstanciatedLvl;
        return level ? level->Name() : "none";
    }
    // Picks each used swatch in turn and presses every region.
    void ColourEverything() {
        for (size_t s = 0; s < Palette()._Crayons.size(); ++s) {
            // An unused or used-up swatch is inactive and can't be tapped. Regions of other
            // numbers are pressed too, which leaves them as they are until their own swatch has
            // its turn.
            if (!SwatchObject(static_cast<int>(s)).ActiveSelf()) continue;
            PickSwatch(static_cast<int>(s));
            for (int r = 0; r < RegionCount(); ++r) PressRegion(r);
        }
    }
};

TEST_F(NumberLevels, StartsTheChosenPictureAndCountsItsColours) {
    Pictures(*this, 4).Open(2);
    EXPECT_EQ(Shown(), "level2");
    EXPECT_EQ(Levels().InstanciatedLvl->Parent(), Levels()._GameBoardPanel);
    EXPECT_EQ(Levels().Lvls_prefebs.size(), 4u);
    EXPECT_EQ(Levels()._DataTravler.Get(), holder);
    EXPECT_EQ(Levels().n_ColourObjManager, &Palette());
    // Picture 2 has the colours 0, 1 and 2, each once, so three colours are still to be used up.
    EXPECT_EQ(Levels().Chaker, 3);
    EXPECT_EQ(static_cast<size_t>(Levels().Chaker), Palette()._UsedCrayons.size());
}

// A plain TEST, since each case needs a scene of its own rather than one shared by the fixture.
TEST(NumberLevelsNext, GoesOnWithWrapAroundAndTheReloadedSceneShowsIt) {
    const struct {
        int pictures, from, expected;
    } cases[] = {{4, 2, 3}, {4, 3, 0}, {1, 0, 0}, {4, 0, 1}};
    for (const auto& c : cases) {
        NumberScene f;
        Pictures(f, c.pictures).Open(c.from);
        f.Levels().NextButton();
        // The number must be in the holder before the load, because the holder is kept across
        // loads and is what tells the new scene which picture to start.
        EXPECT_EQ(f.holder->Lvl_No, c.expected) << "stored before the reload";
        f.FinishReload();
        EXPECT_EQ(f.world.CurrentScene(), NumberScene::kScene());
        EXPECT_EQ(f.Levels().InstanciatedLvl->Name(), "level" + std::to_string(c.expected))
            << c.pictures << " pictures from " << c.from;
        // Picture i has i + 1 different colours, so the count also proves that the new picture was
        // counted, not the old one.
        EXPECT_EQ(f.Levels().Chaker, c.expected + 1);
    }
}

TEST_F(NumberLevels, RetryStartsTheSamePictureAfreshAndRecounts) {
    Pictures(*this, 3).Open(2);
    PickSwatch(1);
    PressRegion(1);
    // Colour 1 is in region 1 alone, so one press uses it up: the count drops from 3 to 2 and its
    // swatch hides. Without these two asserts the checks after Retry could pass on a scene that
    // had never changed.
    ASSERT_EQ(Levels().Chaker, 2);
    ASSERT_FALSE(SwatchObject(1).ActiveSelf());
    Levels().Retry();
    FinishReload();
    EXPECT_EQ(Shown(), "level2");
    EXPECT_EQ(Levels().Chaker, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(SwatchObject(i).ActiveSelf()) << "swatch " << i;
        EXPECT_FALSE(Region(i).Coloured) << "region " << i;
        EXPECT_EQ(LabelOf(Region(i)), std::to_string(i));
    }
}

TEST_F(NumberLevels, LeaveGoesToTheMenuKeepingTheLevelNumber) {
    Pictures(*this, 3).Open(1);
    Levels().Leave();
    // One frame is enough, as the load happens at its end. After it only the world and the holder
    // are read: the menu scene is built empty, so Levels() would have nothing to find.
    world.Frame(kDt);
    EXPECT_EQ(world.CurrentScene(), 0);
    EXPECT_EQ(holder->Lvl_No, 1);
}

TEST_F(NumberLevels, TheBackKeyShowsThePanelAndBlocksTheRegionsThenUndoesBoth) {
    Pictures(*this, 2).Open(1);
    auto collidersOn = [&] {
        int on = 0;
        for (int r = 0; r < RegionCount(); ++r) {
            // Enabled() adds 1 for a collider that is on, so the sum is the number of regions that
            // can still be pressed.
            on += Levels()
                      .InstanciatedLvl->Child(r)
                      ->GetComponent<eng::PolygonCollider2D>()
                      ->Enabled();
        }
        return on;
    };
    PressBack();
    EXPECT_TRUE(Levels()._Back_Panle->ActiveSelf());
    EXPECT_EQ(collidersOn(), 0);
    // PressBack also releases the key and runs a frame, so this counts as a new press and closes
    // the panel.
    PressBack();
    EXPECT_FALSE(Levels()._Back_Panle->ActiveSelf());
    EXPECT_EQ(collidersOn(), 2);
}

TEST_F(NumberLevels, TheVictoryPanelShowsOneSecondAfterTheLastColour) {
    Pictures(*this, 2).Open(1);
    ColourEverything();
    ASSERT_EQ(Levels().Chaker, 0);
    EXPECT_FALSE(Levels().VictoryPanel->ActiveSelf()) << "not at once";
    // The last colour went in the frame before this one; 59 frames after it, still waiting.
    for (int frame = 2; frame <= 59; ++frame) world.Frame(kDt);
    EXPECT_FALSE(Levels().VictoryPanel->ActiveSelf());
    world.Frame(kDt);
    EXPECT_TRUE(Levels().VictoryPanel->ActiveSelf()) << "60 frames, one second, after it";
    EXPECT_TRUE(
        Levels().InstanciatedLvl->Child(0)->GetComponent<eng::PolygonCollider2D>()->Enabled())
        << "nothing else happens at victory";
}

TEST_F(NumberLevels, APictureWhoseColoursNoSwatchHasStartsAtZeroAndIsNeverWon) {
    palette = {EightColours()[0]};
    pictures = {{C(1), C(2)}};
    Open();
    // Neither region matches the one palette colour, so nothing is counted. A count that begins at
    // zero must not be taken for a finished picture.
    EXPECT_EQ(Levels().Chaker, 0);
    PickSwatch(0);
    for (int r = 0; r < 2; ++r) PressRegion(r);
    Levels().Chaker = -1;
    Levels().ChakeForVictory();
    // Two seconds is twice the victory delay, so a panel that was merely waiting would have shown
    // by now.
    RunFor(2);
    EXPECT_FALSE(Levels().VictoryPanel->ActiveSelf()) << "the check runs only on a use-up";
}

TEST_F(NumberLevels, ALevelNumberOutsideTheListShowsTheFirstWithOneWarning) {
    // With three pictures the valid numbers are 0 to 2; 9 falls back to picture 0, whose single
    // colour gives the count of 1 below.
    Pictures(*this, 3).Open(9);
    EXPECT_EQ(Shown(), "level0");
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("level number 9"));
    EXPECT_EQ(Levels().Chaker, 1);
}

TEST_F(NumberLevels, APictureWithoutRegionsGivesWayToTheFirstWithOneWarning) {
    palette = EightColours();
    pictures = {{C(0), C(4)}, {}};
    Open(1);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("level1"));
    // Exactly one more frame, after which the replacement must be in place and the empty picture
    // gone from the board.
    RunFor(kDt);
    EXPECT_EQ(Shown(), "level0");
    EXPECT_EQ(Levels()._Lvl_No, 0);
    // The count and the visible swatches must come from the replacement, with colours 0 and 4, and
    // not from the empty picture that was tried first.
    EXPECT_EQ(Levels().Chaker, 2);
    EXPECT_TRUE(SwatchObject(0).ActiveSelf());
    EXPECT_TRUE(SwatchObject(4).ActiveSelf());
    EXPECT_FALSE(SwatchObject(1).ActiveSelf());
    EXPECT_EQ(Board().Children().size(), 1u) << "the empty picture is gone";
}

TEST_F(NumberLevels, NoPicturesLeaveTheBoardEmptyAndTheButtonsStillWork) {
    palette = EightColours();
    Open();
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(log.Contains("no colour-by-number pictures"));
    EXPECT_EQ(Levels().Chaker, 0);
    // There is no picture count to wrap around here, so Next has to leave the number at 0.
    Levels().NextButton();
    FinishReload();
    EXPECT_EQ(world.CurrentScene(), NumberScene::kScene());
    EXPECT_EQ(holder->Lvl_No, 0);
}

}  // namespace
}  // namespace Paint

namespace Paint {
namespace {

// The palette's colours must be set before the level controller compares the regions with
// them, and the numbers assigned before the swatches and regions write their labels; the
// start orders of the three kinds see to it, however the scene was built.
TEST(NumberStartOrder, PaletteThenLevelThenSwatchesAndRegionsWhateverTheCreationOrder) {
    for (bool swatchesFirst : {false, true}) {
        testsupport::NumberScene f;
        f.palette = testsupport::EightColours();
        // Numbers follow the palette, not the order of the regions: colour 3 comes before colour 6
        // and gets 0, colour 6 gets 1. The regions therefore read 1, 0, 1, and the repeated colour
        // 6 counts once, which makes Chaker 2.
        f.pictures = {{C(6), C(3), C(6)}};
        f.swatchesFirst = swatchesFirst;
        f.Open();
        SCOPED_TRACE(swatchesFirst ? "swatches built first" : "palette built last");
        // A lower start order starts earlier, so these three comparisons hold the order itself,
        // while the labels below show its effect.
        EXPECT_LT(f.Palette().StartOrder(), f.Levels().StartOrder());
        EXPECT_LT(f.Levels().StartOrder(), f.Swatch(0).StartOrder());
        EXPECT_LT(f.Levels().StartOrder(), f.Region(0).StartOrder());
        EXPECT_EQ(f.Levels().Chaker, 2);
        EXPECT_EQ(f.LabelOf(f.Swatch(3)), "0");
        EXPECT_EQ(f.LabelOf(f.Swatch(6)), "1");
        EXPECT_EQ(f.LabelOf(f.Region(0)), "1");
        EXPECT_EQ(f.LabelOf(f.Region(1)), "0");
    }
}

}  // namespace
}  // namespace Paint
