/*
 * Tests how the level manager steps through its levels across a scene reload, and how its back
 * panel trades places with the picture. BrushScene builds the needed objects in code and opens
 * them with a level count and a stored level number. The tests then press buttons, finish the
 * reload and look at the manager again. The number changes at once, in manager and holder alike,
 * while the level object is checked only after the reload.
 */
#include "game/brush_painting/Fill_LvlManager.h"

#include <gtest/gtest.h>

#include "tests/support/LevelScene.h"

namespace Paint {
namespace {

struct BrushScene : testsupport::LevelScene {
    void Open(int levels, int levelNo) {
        LevelScene::Open(
            Fill_LvlManager::kResourcePath, Fill_LvlManager::kScene,
            [](eng::World& w) {
                eng::Object& stroke = w.CreateObject("Stroke");
                eng::Object& back = w.CreateObject("BackPanel");
                back.SetActive(false);
                auto& levels = w.CreateObject("Fill_LvlManager").AddComponent<Fill_LvlManager>();
                levels._Stroke = &stroke;
                levels._Back_Panel = &back;
            },
            levels, levelNo);
    }
    // Looks the manager up on each call, so after FinishReload the tests read the manager now in
    // the world and not a kept pointer.
    Fill_LvlManager& Levels() { return *world.FindSingle<Fill_LvlManager>(); }
};

TEST(BrushLevels, NextWrapsAroundAndTheReloadedSceneShowsTheStoredLevel) {
    // Each row expects (from + 1) % levels, also for a stored number out of range: 9 with 3 levels
    // gives 10 % 3 = 1.
    const struct {
        int levels, from, expected;
    } cases[] = {{5, 2, 3}, {5, 4, 0}, {1, 0, 0}, {3, 9, 1}};
    for (const auto& c : cases) {
        BrushScene f;
        f.Open(c.levels, c.from);
        f.Levels().NextButton();
        EXPECT_EQ(f.Levels()._Lvl_No, c.expected);
        EXPECT_EQ(f.holder->Lvl_No, c.expected);
        f.FinishReload();
        ASSERT_NE(f.Levels().InstanciatedLvl, nullptr);
        EXPECT_EQ(f.Levels().InstanciatedLvl->Name(), "level" + std::to_string(c.expected))
            << c.levels << " levels from " << c.from;
        EXPECT_EQ(f.Levels().InstanciatedLvl->Parent(), f.Levels()._Stroke);
    }
}

TEST(BrushLevels, TheBackKeyHidesThePictureBehindThePanelAndBringsItBack) {
    BrushScene f;
    f.Open(2, 1);
    eng::Object* stroke = f.Levels()._Stroke;
    f.PressBack();
    EXPECT_TRUE(f.Levels()._Back_Panel->ActiveSelf());
    EXPECT_FALSE(stroke->ActiveSelf());
    f.Levels().NextButton();
    EXPECT_TRUE(stroke->ActiveSelf()) << "Next shows the picture again before the reload";
    f.FinishReload();
    f.PressBack();
    f.PressBack();
    EXPECT_FALSE(f.Levels()._Back_Panel->ActiveSelf());
    EXPECT_TRUE(f.Levels()._Stroke->ActiveSelf());
}

}  // namespace
}  // namespace Paint
