/*
 * Opens a tap-colouring level scene with a chosen number of pictures and a stored level number,
 * then checks which picture is shown and how the buttons move between levels. The level number
 * lives in the holder, so a next-level press writes it there first and the reloaded scene reads it
 * back. Log lines are checked too, as they report the picture count and bad input.
 */
#include "game/tap_colouring/LvlManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/LevelScene.h"

namespace Paint {
namespace {

// Kept apart from ::testing::Test so that a plain test can create several of these, one per table
// row.
struct TapScene : testsupport::LevelScene {
    void Open(int levels, int levelNo) {
        LevelScene::Open(
            LvlManager::kResourcePath, LvlManager::kScene,
            [](eng::World& w) {
                eng::Object& board = w.CreateObject("Board");
                eng::Object& back = w.CreateObject("BackPanel");
                back.SetActive(false);
                // Inside this captureless lambda the name means the manager, not the outer level
                // count.
                auto& levels = w.CreateObject("LvlManager").AddComponent<LvlManager>();
                levels._GameBoardPanel = &board;
                levels._Back_Panel = &back;
            },
            levels, levelNo);
    }
    LvlManager& Levels() { return *world.FindSingle<LvlManager>(); }
    std::string Shown() {
        eng::Object* level = Levels().InstanciatedLvl;
        return level ? level->Name() : "none";
    }
};

class TapLevels : public ::testing::Test, public TapScene {};

TEST_F(TapLevels, ShowsTheChosenLevelAndPrintsTheTemplateCount) {
    Open(5, 3);
    EXPECT_EQ(Shown(), "level3");
    EXPECT_EQ(Levels().InstanciatedLvl->Parent(), Levels()._GameBoardPanel);
    const auto& lines = log.Lines();
    // Matches whole lines, so a 5 inside a longer message does not count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "5"), 1) << "the count alone, once";
}

TEST(TapLevelsNext, AdvancesWithWrapAroundAndTheReloadedSceneShowsIt) {
    const struct {
        // The next number wraps at the count: with 5 levels, 3 goes to 4 and 4 goes to 0; a single
        // level follows itself.
        int levels, from, expected;
    } cases[] = {{5, 3, 4}, {5, 4, 0}, {1, 0, 0}, {2, 0, 1}};
    for (const auto& c : cases) {
        TapScene f;
        f.Open(c.levels, c.from);
        f.Levels().NextButton();
        EXPECT_EQ(f.holder->Lvl_No, c.expected) << "stored before the reload";
        f.FinishReload();
        EXPECT_EQ(f.Shown(), "level" + std::to_string(c.expected))
            << c.levels << " levels from " << c.from;
    }
}

TEST_F(TapLevels, TheBackPanelBlocksTapsAndAnInactiveRegionKeepsItsCollider) {
    Open(2, 0);
    eng::Object* level = Levels().InstanciatedLvl;
    // Must come before the back press, since that is when the colliders are looked up and switched
    // off.
    level->Child(1)->SetActive(false);
    auto colliderOn = [&](int child) {
        return level->Child(child)->GetComponent<eng::PolygonCollider2D>()->Enabled();
    };
    PressBack();
    EXPECT_TRUE(world.FindByName("BackPanel"));
    EXPECT_FALSE(colliderOn(0));
    EXPECT_TRUE(colliderOn(1)) << "inactive objects are not searched";
    PressBack();
    EXPECT_FALSE(world.FindByName("BackPanel"));
    EXPECT_TRUE(colliderOn(0));
}

TEST_F(TapLevels, ALevelNumberOutsideTheListShowsTheFirstWithOneWarning) {
    Open(3, 7);
    EXPECT_EQ(Shown(), "level0");
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("level number 7"));
}

TEST_F(TapLevels, NoPicturesLeaveTheBoardEmptyAndTheButtonsStillWork) {
    Open(0, 0);
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(log.Contains("no tap-colouring pictures"));
    Levels().NextButton();
    FinishReload();
    // With no pictures there is no count to wrap by, and the number stays at 0.
    EXPECT_EQ(holder->Lvl_No, 0);
    EXPECT_EQ(world.CurrentScene(), LvlManager::kScene);
    Levels().Leave();
    world.Frame(kDt);
    EXPECT_EQ(world.CurrentScene(), 0);
}

}  // namespace
}  // namespace Paint
