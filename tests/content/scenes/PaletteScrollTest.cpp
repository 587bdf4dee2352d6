// The scrolling palettes of tap colouring, brush painting and free painting: a finger that drags a
// panel scrolls it and picks nothing; a tap that wobbles a little still picks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRect.h"
#include "game/brush_painting/Fill_CurrentPikedColor.h"
#include "game/free_painting/F_CurrentPikedColor.h"
#include "game/tap_colouring/CurrentPikedColor.h"

namespace Content {
namespace {

// Each Frame call in these tests advances the game by this step, so a count of frames reads as
// sixtieths of a second.
constexpr float kDt = 1.0f / 60;

struct Activity {
    const char* name;
    int scene;
    // Each activity keeps its choice in a picker component of its own type, hence one lambda per
    // row. The lambdas dereference FindSingle unchecked, so call them only once the activity's
    // scene is loaded.
    std::function<eng::Object*(const eng::World&)> chosen;  // the selected swatch
};

const Activity kActivities[] = {
    {"TapColouring", kTapColouringScene,
     [](const eng::World& w) {
         return w.FindSingle<Paint::CurrentPikedColor>()->previousColor.Get();
     }},
    {"BrushPainting", kBrushPaintingScene,
     [](const eng::World& w) {
         return w.FindSingle<Paint::Fill_CurrentPikedColor>()->previousColor.Get();
     }},
    {"FreePainting", kFreePaintingScene,
     [](const eng::World& w) {
         return w.FindSingle<Paint::F_CurrentPikedColor>()->previousColor.Get();
     }},
};

class PaletteScroll : public ::testing::TestWithParam<Activity> {
protected:
    void SetUp() override {
        SetUpGame(world, {});
        world.LoadSceneNow(GetParam().scene);
        Run(1.0f);  // the panel has slid in
        // Keeps the last scroll rect that FindAll yields. Null means that the scene has none, and
        // the assertion below then stops the test before the content is touched.
        for (eng::ScrollRect* s : world.FindAll<eng::ScrollRect>()) panel = s;
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->content->Child(3), nullptr);
        // The chosen swatch is read before any touch, and it has to differ from the target. If
        // they were the same, "picks nothing" and "picks the target" would look alike to the tests
        // below.
        before = GetParam().chosen(world);
        target = panel->content->Child(3);
        ASSERT_NE(before, target) << "the fourth swatch is not the chosen one at the start";
    }
    void Run(float seconds) {
        // Stopping half a step early keeps the rounding of the summed floats from adding or losing
        // a frame. For 0.2 seconds the bound is about 0.1917: the pass at t = 11/60 (0.1833) still
        // runs and the one at 12/60 does not, which makes 12 frames.
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    eng::Vec2 ScreenOf(const eng::Object& o) const {
        const eng::Vec3 p = o.Position();
        return eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
    }
    // Presses on the target swatch, moves `rise` screen pixels up in `steps` frames, lets go.
    void PressAndMove(float rise, int steps) {
        // Taken once, before the press. The target moves along with the panel it lies in, so
        // reading its position again during the drag would mix the scroll into the finger's path.
        const eng::Vec2 from = ScreenOf(*target);
        world.GetInput().PointerDown(from);
        world.Frame(kDt);
        for (int i = 1; i <= steps; ++i) {
            // The rise is shared evenly over the frames: 80 pixels in 8 steps is 10 per frame. The
            // last step lands on the full rise, the same point where the finger lifts.
            world.GetInput().PointerMove({from.x, from.y + rise * static_cast<float>(i) / steps});
            world.Frame(kDt);
        }
        world.GetInput().PointerUp({from.x, from.y + rise});
        world.Frame(kDt);
        // Twelve more frames, so that a pick which came some time after the release would be seen
        // too.
        Run(0.2f);
    }

    eng::World world;
    // These three point at objects owned by the loaded scene, so they hold only as long as no test
    // loads another one.
    eng::ScrollRect* panel = nullptr;
    eng::Object* before = nullptr;
    eng::Object* target = nullptr;
};

TEST_P(PaletteScroll, ADragThatScrollsThePanelPicksNothing) {
    const float contentBefore = panel->content->LocalPosition().y;
    PressAndMove(80, 8);
    // Shows that the drag really reached the panel. Without it the check below would also pass if
    // the touch had missed everything.
    EXPECT_NE(panel->content->LocalPosition().y, contentBefore) << "the panel did not scroll";
    EXPECT_EQ(GetParam().chosen(world), before);
}

TEST_P(PaletteScroll, AMoveInOneFrameBeforeTheReleaseIsAScrollToo) {
    // With a single step the finger jumps the whole 60 pixels at once and lifts after that frame,
    // so the panel gets just one moving frame in which to tell a scroll from a tap.
    PressAndMove(60, 1);
    EXPECT_EQ(GetParam().chosen(world), before);
}

TEST_P(PaletteScroll, ATapThatWobblesWithinTheSlopStillPicks) {
    // Moves 2, 4 and then 6 pixels up.
    PressAndMove(6, 3);
    EXPECT_EQ(GetParam().chosen(world), target);
}

TEST_P(PaletteScroll, EveryCategoryOpensWithItsChosenSwatchInSight) {
    int opened = 0;
    for (const char* button :
         {"PatternButton", "PencilButton", "GlitterButton", "BrushButton", "CrayonButton"}) {
        eng::Object* category = world.FindByName(button);
        if (!category) continue;  // not every activity has glitter
        ++opened;
        category->GetComponent<eng::Button>()->Click();
        Run(1.0f);
        eng::Object* chosen = GetParam().chosen(world);
        ASSERT_NE(chosen, nullptr) << button;
        eng::ScrollRect* shown = nullptr;
        // Other panels may exist beside the open one, so the panel is found from the swatch: the
        // scroll rect whose owner has the swatch among its descendants.
        for (eng::ScrollRect* s : world.FindAll<eng::ScrollRect>()) {
            if (chosen->IsDescendantOf(&s->Owner())) shown = s;
        }
        ASSERT_NE(shown, nullptr) << button << ": the chosen swatch is in no open panel";
        const auto* view = shown->Owner().GetComponent<eng::UiRect>();
        const float half = chosen->GetComponent<eng::UiRect>()->height / 2;
        // Turned into the panel's own space, where LocalMin and LocalMax are measured. The
        // swatch's centre plus or minus half its height must lie between them, with half a unit
        // allowed for rounding.
        const float y = shown->Owner().InverseTransformPoint(chosen->Position()).y;
        EXPECT_LE(y + half, view->LocalMax().y + 0.5f) << button << ": cut off at the top";
        EXPECT_GE(y - half, view->LocalMin().y - 0.5f) << button << ": cut off at the bottom";
    }
    // Of the five names at most one may be missing. This also keeps the test from passing when no
    // button was found and the loop checked nothing.
    EXPECT_GE(opened, 4);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteScroll, ::testing::ValuesIn(kActivities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Content
