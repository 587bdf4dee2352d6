// The loading page prepares the activity to come: its jobs run in the page's frames, the
// chosen level's picture is rasterised there, and the build after the page finds it ready.

#include "content/scenes/ScenePreparation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/GameSetup.h"
#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"
#include "content/scenes/HiddenPictures.h"
#include "content/scenes/Scenes.h"
#include "engine/core/World.h"
#include "game/brush_painting/Fill_LvlManager.h"
#include "game/colour_by_number/N_Lvl_Manager.h"
#include "game/gpu_brush/MagicPage.h"
#include "game/gpu_brush/ShaderDrawBrush.h"
#include "game/shell/GameManager.h"
#include "game/shell/NeverDestroyData.h"
#include "game/tap_colouring/LvlManager.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Passed to PrepareScene where the test counts rasterised pictures, so that work begun for a later
// picture cannot raise the count.
constexpr int kNoScene = -1;  // preparing it drops whatever preparation is under way

// The two tests below check what is prepared by a point in the game, not how fast: each frame
// is given time to spare, as on a quick device, so that a slow or busy machine gives the same
// frames.
constexpr double kAmpleBudgetMs = 250;

void SetUpGameWithTimeToSpare(eng::World& world) {
    Content::SetUpGame(world, {});
    world.SetPreparationBudget(kAmpleBudgetMs);
}

TEST(ScenePreparation, TheLoadingPagePreparesTheActivityAndItsPicture) {
    struct Case {
        int scene;
        // Null also selects the way in, LoadFunPaint instead of a level choice, and skips the
        // checks on the level's picture.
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
        // A fresh world for each case, but the picture cache is asked without a world and its
        // count runs on from case to case. That is why only differences of Rasterised() are
        // compared, never its absolute value.
        eng::World world;
        SetUpGameWithTimeToSpare(world);
        auto* menu = world.FindSingle<Paint::GameManager>();
        ASSERT_TRUE(menu);
        if (c.levelsPath) {
            // The scene is named first and the level second; choosing the level is what sets the
            // loading page going.
            menu->SceneToLoad(c.scene);
            menu->SelecteLvl(c.level);
        } else {
            menu->LoadFunPaint(c.scene);
        }
        world.Frame(kDt);
        world.Frame(kDt);
        EXPECT_EQ(world.PreparingScene(), c.scene) << "the scene named after the page is prepared";
        // 180 frames, or three seconds. The page must still be showing afterwards, or the work
        // could have been done by the activity's own build instead of on the page.
        for (int frame = 0; frame < 3 * 60; ++frame) world.Frame(kDt);
        EXPECT_EQ(world.CurrentScene(), Content::kMenuScene) << "the page still shows";
        EXPECT_EQ(world.PreparationJobsLeft(), 0u) << "all prepared within three seconds";
        // Read before the picture is asked for: if the request below had to make the picture
        // itself, the count would go up and the second expectation would fail.
        const int rasterised = Content::PictureCache::Rasterised();
        if (c.levelsPath) {
            EXPECT_TRUE(Content::PreparedLevelPicture(c.levelsPath, c.level));
            EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised) << "already made";
        }
        // Stops at the frame in which the activity appears. Further frames could let the activity
        // rasterise the picture for its Next, which would spoil the count compared below.
        for (int frame = 0; frame < 60 && world.CurrentScene() != c.scene; ++frame) {
            world.Frame(kDt);
        }
        // Built: a picture activity starts making the picture its Next opens, left out here.
        world.PrepareScene(kNoScene);
        world.Frame(kDt);
        EXPECT_EQ(world.CurrentScene(), c.scene);
        EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised)
            << "the level is built from the prepared picture";
    }
}

// Next as its button gives it, in each picture activity.
template <class LevelController>
void PressNext(eng::World& world) {
    auto* levels = world.FindSingle<LevelController>();
    // A fatal assertion returns from this function alone, and the calling test goes on. gtest
    // allows it here because the function returns void.
    ASSERT_TRUE(levels);
    levels->NextButton();
}

TEST(ScenePreparation, WhileALevelIsPlayedThePictureNextOpensIsMade) {
    struct Case {
        int scene;
        const char* levelsPath;
        int level;
        // The level controllers are unrelated types, so each case carries its own instance of
        // PressNext behind one common signature.
        void (*next)(eng::World&);
    };
    const int tapLevels = static_cast<int>(Content::LevelSources(Content::kTapLevelsPath).size());
    // With a single level the wrapping case would start at index 0 and Next would lead to (0 + 1)
    // % 1 = 0, the same picture, which proves nothing.
    ASSERT_GT(tapLevels, 1);
    const Case cases[] = {
        {Content::kTapColouringScene, Content::kTapLevelsPath, 2, PressNext<Paint::LvlManager>},
        // The last level's Next wraps to the first.
        {Content::kTapColouringScene, Content::kTapLevelsPath, tapLevels - 1,
         PressNext<Paint::LvlManager>},
        {Content::kBrushPaintingScene, Content::kBrushLevelsPath, 1,
         PressNext<Paint::Fill_LvlManager>},
        {Content::kColourByNumberScene, Content::kNumberLevelsPath, 3,
         PressNext<Paint::N_Lvl_Manager>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", level " << c.level);
        const int count = static_cast<int>(Content::LevelSources(c.levelsPath).size());
        eng::World world;
        SetUpGameWithTimeToSpare(world);
        auto* menu = world.FindSingle<Paint::GameManager>();
        ASSERT_TRUE(menu);
        menu->SceneToLoad(c.scene);
        menu->SelecteLvl(c.level);
        for (int frame = 0; frame < 5 * 60 && world.CurrentScene() != c.scene; ++frame) {
            world.Frame(kDt);
        }
        ASSERT_EQ(world.CurrentScene(), c.scene);
        // Checked as soon as the activity is up, before the second of play below can finish the
        // work.
        EXPECT_GT(world.PreparationJobsLeft(), 0u) << "the next picture is being made";
        for (int frame = 0; frame < 60; ++frame) world.Frame(kDt);
        EXPECT_EQ(world.PreparationJobsLeft(), 0u) << "made within a second";
        // Taken once the next picture is finished and before Next is pressed, so a picture
        // rasterised by the build of the next level shows up as a difference.
        const int rasterised = Content::PictureCache::Rasterised();
        c.next(world);
        world.Frame(kDt);  // the level after it is built at the end of this frame
        EXPECT_EQ(world.CurrentScene(), c.scene);
        EXPECT_GT(world.PreparationJobsLeft(), 0u) << "and the one after that is begun";
        // Comes after the check that the work has begun, and before the next frame. Left running,
        // that work could rasterise one more picture and be mistaken for a miss by Next.
        world.PrepareScene(kNoScene);  // left out of the count
        world.Frame(kDt);
        // The modulo covers the wrap: from the last level, count - 1, Next gives count % count =
        // 0, while number level 3 simply gives 4 as long as there are more than four levels.
        EXPECT_EQ(world.FindSingle<Paint::NeverDestroyData>()->Lvl_No, (c.level + 1) % count);
        EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised) << "Next found its picture made";
    }
}

}  // namespace

TEST(ScenePreparation,
     TheMagicPagesHiddenPictureIsMadeOnTheLoadingPageAndTheNextVisitHidesAnother) {
    eng::World world;
    // Keeps the ordinary preparation budget, unlike the two tests above, so the loops below watch
    // the jobs left instead of trusting a fixed number of frames.
    Content::SetUpGame(world, {});
    auto* menu = world.FindSingle<Paint::GameManager>();
    ASSERT_TRUE(menu);
    // An earlier magic page in this process may have made its next picture already.
    if (Content::HiddenPictures::Upcoming()->BandsLeft() == 0) Content::HiddenPictures::Take();
    // The shared pointer is held for the rest of the test, because Upcoming() moves on to another
    // texture once the page has taken this one.
    const eng::TexturePtr upcoming = Content::HiddenPictures::Upcoming();
    ASSERT_GT(upcoming->BandsLeft(), 0) << "nothing made before the page is asked for";
    menu->LoadFunPaint(Content::kMagicPageScene);
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_GT(world.PreparationJobsLeft(), 0u);
    // Leaves as soon as the jobs are done, or after three seconds at most. The scene is checked
    // next, so that the finished picture can be credited to the loading page and not to the magic
    // page's build.
    for (int frame = 0; frame < 3 * 60 && world.PreparationJobsLeft() > 0; ++frame) {
        world.Frame(kDt);
    }
    EXPECT_EQ(world.CurrentScene(), Content::kMenuScene) << "the page still shows";
    EXPECT_EQ(upcoming->BandsLeft(), 0) << "made on the loading page";
    for (int frame = 0; frame < 10 * 60 && world.CurrentScene() != Content::kMagicPageScene;
         ++frame) {
        world.Frame(kDt);
    }
    ASSERT_EQ(world.CurrentScene(), Content::kMagicPageScene);
    auto* brush = world.FindSingle<Paint::ShaderDrawBrush>();
    ASSERT_TRUE(brush);
    // Compares the texture object itself, not its pixels: a second texture painted with the same
    // picture would fail.
    EXPECT_EQ(brush->sourceImage, upcoming) << "the page shows the picture made ahead";
    const eng::TexturePtr after = Content::HiddenPictures::Upcoming();
    EXPECT_NE(after, upcoming);
    // A new texture object could still hold the same picture, so the pixels are compared as well.
    EXPECT_FALSE(std::ranges::equal(after->Pixels(), upcoming->Pixels()))
        << "the next visit hides another picture";
}

TEST(ScenePreparation, WhileTheMagicPageIsPlayedTheNewPagesPictureIsMade) {
    eng::World world;
    Content::SetUpGame(world, {});
    world.LoadSceneNow(Content::kMagicPageScene);
    world.Frame(kDt);
    // Read only after the page is built, since the build takes the picture that was upcoming
    // before it. This one is meant for the page after.
    const eng::TexturePtr upcoming = Content::HiddenPictures::Upcoming();
    EXPECT_GT(world.PreparationJobsLeft(), 0u) << "the next picture is being made";
    for (int frame = 0; frame < 2 * 60 && world.PreparationJobsLeft() > 0; ++frame) {
        world.Frame(kDt);
    }
    EXPECT_EQ(upcoming->BandsLeft(), 0) << "made within two seconds of play";
    auto* page = world.FindSingle<Paint::MagicPage>();
    ASSERT_TRUE(page);
    page->NewPage();
    world.Frame(kDt);
    world.Frame(kDt);
    // The scene number is the same before and after NewPage, so it cannot show that the page was
    // built anew. The brush's source image, looked up again after the two frames, is what shows
    // it.
    ASSERT_EQ(world.CurrentScene(), Content::kMagicPageScene);
    auto* brush = world.FindSingle<Paint::ShaderDrawBrush>();
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->sourceImage, upcoming) << "the new page shows the picture made ahead";
}
