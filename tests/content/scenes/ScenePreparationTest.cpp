// The loading page prepares the activity to come: its jobs run in the page's frames, the
// chosen level's picture is rasterised there, and the build after the page finds it ready.

#include "content/scenes/ScenePreparation.h"

#include <gtest/gtest.h>

#include "content/GameSetup.h"
#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"
#include "content/scenes/Scenes.h"
#include "engine/core/World.h"
#include "game/shell/GameManager.h"
#include "game/shell/NeverDestroyData.h"
#include "game/tap_colouring/LvlManager.h"

namespace {

constexpr float kDt = 1.0f / 60;

TEST(ScenePreparation, TheLoadingPagePreparesTheActivityAndItsPicture) {
    struct Case {
        int scene;
        const char* levelsPath;  // none for free painting
        int level;
    };
    const Case cases[] = {
        {Content::kBrushPaintingScene, Content::kBrushLevelsPath, 7},
        {Content::kColourByNumberScene, Content::kNumberLevelsPath, 4},
        {Content::kFreePaintingScene, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        eng::World world;
        Content::SetUpGame(world, {});
        auto* menu = world.FindSingle<Paint::GameManager>();
        ASSERT_TRUE(menu);
        if (c.levelsPath) {
            menu->SceneToLoad(c.scene);
            menu->SelecteLvl(c.level);
        } else {
            menu->LoadFunPaint(c.scene);
        }
        world.Frame(kDt);
        world.Frame(kDt);
        EXPECT_GT(world.PreparationJobsLeft(), 0u) << "the scene named after the page is prepared";
        for (int frame = 0; frame < 3 * 60; ++frame) world.Frame(kDt);
        EXPECT_EQ(world.CurrentScene(), Content::kMenuScene) << "the page still shows";
        EXPECT_EQ(world.PreparationJobsLeft(), 0u) << "all prepared within three seconds";
        const int rasterised = Content::PictureCache::Rasterised();
        if (c.levelsPath) {
            EXPECT_TRUE(Content::PreparedLevelPicture(c.levelsPath, c.level));
            EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised) << "already made";
        }
        for (int frame = 0; frame < 60 && world.CurrentScene() != c.scene; ++frame) {
            world.Frame(kDt);
        }
        world.Frame(kDt);
        EXPECT_EQ(world.CurrentScene(), c.scene);
        EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised)
            << "the level is built from the prepared picture";
    }
}

TEST(ScenePreparation, WhileATapLevelIsPlayedThePictureNextOpensIsMade) {
    struct Case {
        int level, next;
    };
    const int count = static_cast<int>(Content::LevelSources(Content::kTapLevelsPath).size());
    ASSERT_GT(count, 1);
    const Case cases[] = {{2, 3}, {count - 1, 0}};  // the last level's Next wraps to the first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        eng::World world;
        Content::SetUpGame(world, {});
        auto* menu = world.FindSingle<Paint::GameManager>();
        ASSERT_TRUE(menu);
        menu->SceneToLoad(Content::kTapColouringScene);
        menu->SelecteLvl(c.level);
        for (int frame = 0; frame < 5 * 60 && world.CurrentScene() != Content::kTapColouringScene;
             ++frame) {
            world.Frame(kDt);
        }
        ASSERT_EQ(world.CurrentScene(), Content::kTapColouringScene);
        EXPECT_GT(world.PreparationJobsLeft(), 0u) << "the next picture is being made";
        for (int frame = 0; frame < 60; ++frame) world.Frame(kDt);
        EXPECT_EQ(world.PreparationJobsLeft(), 0u) << "made within a second";
        const int rasterised = Content::PictureCache::Rasterised();
        auto* levels = world.FindSingle<Paint::LvlManager>();
        ASSERT_TRUE(levels);
        levels->NextButton();
        world.Frame(kDt);
        world.Frame(kDt);
        EXPECT_EQ(world.CurrentScene(), Content::kTapColouringScene);
        EXPECT_EQ(world.FindSingle<Paint::NeverDestroyData>()->Lvl_No, c.next);
        // The one picture begun since is the level after it, made in these frames in turn.
        EXPECT_GT(world.PreparationJobsLeft(), 0u);
        EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised + 1)
            << "Next found its picture made";
    }
}

}  // namespace
