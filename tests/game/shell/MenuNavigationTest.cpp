/*
 * Drives the real menu scene through its manager and the back key, checking which scene is loaded
 * and what the data holder carries across. Most tests choose a scene or level, run frames through
 * the loading wait, then read the current scene. The holder outlives scene changes, while the
 * menu's own objects do not, so Menu() and Holder() look their targets up on each call. The last
 * test builds its worlds itself to compare separate runs.
 */
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shell/GameManager.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {
namespace {

constexpr float kDt = 1.0f / 60;

class MenuNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterScenes(world);
        world.LoadSceneNow(Content::kMenuScene);
        world.Frame(kDt);
    }
    GameManager& Menu() { return *world.FindSingle<GameManager>(); }
    NeverDestroyData& Holder() { return *world.FindSingle<NeverDestroyData>(); }
    void Run(float seconds) {
        // Rounding in t may add a frame here, so the tests keep their times clear of the moment a
        // load is due.
        for (float t = 0; t < seconds; t += kDt) world.Frame(kDt);
    }
    void TapBack() {
        world.GetInput().KeyDown(eng::kKeyBack);
        // Press and release fall in separate frames, so the menu sees the key held before it sees
        // it let go.
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    }
    eng::World world;
};

TEST_F(MenuNavigation, ChoosingALevelStoresItAtOnceAndLoadsAfterTheLoadingPage) {
    Menu().SceneToLoad(3);
    Menu().SelecteLvl(2);
    EXPECT_EQ(Holder().Lvl_No, 2);
    EXPECT_EQ(Menu().LVL_NO, 2);
    EXPECT_TRUE(world.FindByName("LodingPage")) << "the loading page shows at once";

    // The two runs bracket the wait: still on the menu after about 3.4 seconds, in the new scene
    // by about 3.6.
    Run(3.4f);
    EXPECT_EQ(world.CurrentScene(), Content::kMenuScene);
    Run(0.2f);
    EXPECT_EQ(world.CurrentScene(), Content::kBrushPaintingScene);
    EXPECT_EQ(Holder().Lvl_No, 2) << "the holder crossed the scene change";
}

TEST_F(MenuNavigation, ALevelChosenOutsideTheLevelledActivitiesOnlyStoresTheNumber) {
    for (int scene : {0, 1, 5}) {
        Menu().SceneToLoad(scene);
        Menu().SelecteLvl(2);
        EXPECT_EQ(Holder().Lvl_No, 2);
        EXPECT_FALSE(world.FindByName("LodingPage")) << "scene " << scene;
        // Longer than the loading wait, so a load wrongly started by the level choice would have
        // shown by now.
        Run(4.0f);
        EXPECT_EQ(world.CurrentScene(), Content::kMenuScene) << "scene " << scene;
    }
}

TEST_F(MenuNavigation, TheLoadingPageIsAllThatIsLeftOnTheMenu) {
    for (const char* part : {"Background", "Title", "SoundButton"}) {
        EXPECT_TRUE(world.FindByName(part)) << part;
    }
    Menu().LoadFunPaint(1);
    EXPECT_TRUE(world.FindByName("LodingPage"));
    EXPECT_TRUE(world.FindByName("Loading")) << "the page's own words show";
    for (const char* part : {"Background", "Title", "SoundButton"}) {
        EXPECT_FALSE(world.FindByName(part)) << part << " is put away under the page";
    }
}

TEST_F(MenuNavigation, FreePaintingKeepsTheLevelAndTheLastSceneChoiceWins) {
    Holder().Lvl_No = 7;
    Menu().LoadFunPaint(1);
    EXPECT_TRUE(world.FindByName("LodingPage"));
    Run(1.0f);
    // Chosen one second into the wait, this still decides the scene, so the target cannot be fixed
    // when LoadFunPaint is called. The total of about 3.7 seconds also shows that the wait is not
    // started over.
    Menu().SceneToLoad(4);
    Run(2.7f);
    EXPECT_EQ(world.CurrentScene(), Content::kTapColouringScene);
    EXPECT_EQ(Holder().Lvl_No, 7);
}

TEST_F(MenuNavigation, TheBackKeyTogglesTheExitPanelOnRelease) {
    eng::Object* exitPanel = Menu().ExitGame;
    ASSERT_NE(exitPanel, nullptr);
    world.GetInput().KeyDown(eng::kKeyBack);
    Run(0.5f);
    EXPECT_FALSE(exitPanel->ActiveSelf()) << "holding the key changes nothing";
    world.GetInput().KeyUp(eng::kKeyBack);
    world.Frame(kDt);
    EXPECT_TRUE(exitPanel->ActiveSelf());
    TapBack();
    EXPECT_FALSE(exitPanel->ActiveSelf());
}

TEST_F(MenuNavigation, LeavingToTheMenuKeepsTheFirstHolderWithItsValues) {
    // Kept as a raw pointer across two scene changes, which works only because this holder is
    // never replaced; the checks below compare against it by identity.
    NeverDestroyData* first = &Holder();
    Menu().SceneToLoad(4);
    Menu().SelecteLvl(1);
    first->_SoundValue = 0.3f;
    Run(3.7f);
    ASSERT_EQ(world.CurrentScene(), Content::kTapColouringScene);
    first->Lvl_No = 2;  // as a next-level button would

    ASSERT_TRUE(world.LoadScene(Content::kMenuScene));
    world.Frame(kDt);  // the load itself, at the end of this frame
    world.Frame(kDt);  // the menu's duplicate holder is gone by the end of its first frame
    auto holders = world.FindAll<NeverDestroyData>(true);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0], first);
    EXPECT_EQ(first->Lvl_No, 2);
    EXPECT_FLOAT_EQ(first->_SoundValue, 0.3f);
    EXPECT_EQ(Menu()._DataTravler.Get(), first);
    EXPECT_EQ(NeverDestroyData::_NeverDestroy(), first);
}

TEST_F(MenuNavigation, QuitAsksTheApplicationToEnd) {
    EXPECT_FALSE(world.App().quitRequested);
    Menu().Quit();
    EXPECT_TRUE(world.App().quitRequested);
}

TEST(CrossSceneData, ANewRunStartsFromZero) {
    // Both worlds live in the same process, one after the other. If the holder's values or the
    // static pointer outlasted a world, the second pass would find level 3 and volume 0.5 instead
    // of zeros.
    for (int run = 0; run < 2; ++run) {
        eng::World world;
        Content::RegisterScenes(world);
        world.LoadSceneNow(Content::kMenuScene);
        world.Frame(kDt);
        auto* holder = world.FindSingle<NeverDestroyData>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->Lvl_No, 0);
        EXPECT_EQ(holder->_SoundValue, 0);
        EXPECT_EQ(holder->_Sfx_Volume, 0);
        EXPECT_EQ(NeverDestroyData::_NeverDestroy(), holder);
        holder->Lvl_No = 3;
        holder->_Sfx_Volume = 0.5f;
    }
}

}  // namespace
}  // namespace Paint
