// The magic page as built: the canvas on the camera, its controls bound, an idle page that
// costs nothing, and a stroke that touches only the pixels around it.

#include <gtest/gtest.h>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/ui/Slider.h"
#include "game/gpu_brush/MagicPage.h"
#include "game/gpu_brush/ShaderDrawBrush.h"

namespace {

// Builds the whole game in a world, loads the magic page and steps it frame by frame with made-up
// pointer and key input. Two measures tell the tests what a frame cost: the brush shader's running
// dispatch count, and the compositor's changed rectangle, read straight after the frame it
// describes. Input is queued first and takes effect in the next Frame call, so each step of a
// stroke gets a frame of its own.
constexpr float kDt = 1.0f / 60;

class MagicPageScene : public ::testing::Test {
protected:
    void SetUp() override {
        compositor = &Content::SetUpGame(world, {});
        // Set before the scene loads; a moving hand would leave the changed rectangle non-empty on
        // frames the idle test expects to be still.
        world.GetPrefs().SetInt(Paint::MagicPage::kPlayedPref, 1);  // no hint hand bobbing
        world.LoadSceneNow(Content::kMagicPageScene);
        for (int i = 0; i < 3; ++i) world.Frame(kDt);
        brush = world.FindSingle<Paint::ShaderDrawBrush>();
        page = world.FindSingle<Paint::MagicPage>();
        // A fatal failure here keeps the test body from running, so the tests use both pointers
        // unchecked.
        ASSERT_TRUE(brush && page);
    }

    eng::World world;
    eng::Compositor* compositor = nullptr;
    Paint::ShaderDrawBrush* brush = nullptr;
    Paint::MagicPage* page = nullptr;
};

TEST_F(MagicPageScene, TheCanvasIsOnTheCameraAndAnIdlePageCostsNothing) {
    EXPECT_EQ(&brush->Owner(), &eng::Camera::Main(world)->Owner());
    EXPECT_EQ(brush->_canvasRenderTexture->Width(), compositor->ScreenWidth());
    const auto dispatches = brush->DrawComputeShader()->DispatchCount();
    EXPECT_EQ(dispatches, 1u) << "only InitBackground so far";
    for (int i = 0; i < 5; ++i) {
        world.Frame(kDt);
        EXPECT_TRUE(compositor->ChangedRect().Empty()) << "a still page sends nothing";
    }
    EXPECT_EQ(brush->DrawComputeShader()->DispatchCount(), dispatches);
}

TEST_F(MagicPageScene, AStrokeRedrawsOnlyAroundTheBrushAndTheSliderSetsItsSize) {
    auto* slider = world.FindByName("BrushSizeSlider")->GetComponent<eng::Slider>();
    ASSERT_TRUE(slider);
    slider->SetValue(20);
    EXPECT_EQ(brush->BrushSize(), 20);

    world.GetInput().PointerMove({600, 400});
    world.Frame(kDt);
    world.GetInput().PointerDown({600, 400});
    world.Frame(kDt);
    world.GetInput().PointerMove({630, 410});
    world.Frame(kDt);
    const eng::RectInt changed = compositor->ChangedRect();
    EXPECT_FALSE(changed.Empty());
    // The drag rises 10 rows, from 400 to 410, with a brush of size 20, so 80 leaves room for its
    // reach; the width is not checked.
    EXPECT_LT(changed.h, 80) << "only the rows around the stroke";
    world.GetInput().PointerUp({630, 410});
    world.Frame(kDt);
    // One dispatch from loading plus two for the whole stroke, hover and release included: 3.
    EXPECT_EQ(brush->DrawComputeShader()->DispatchCount(), 1u + 2u);
}

TEST_F(MagicPageScene, WhileThePausePanelIsShownNothingIsPainted) {
    world.GetInput().KeyDown(eng::kKeyBack);
    world.Frame(kDt);
    world.GetInput().KeyUp(eng::kKeyBack);
    world.Frame(kDt);
    ASSERT_TRUE(page->Back_Panle->ActiveSelf());
    // Counted once the panel is up, so only the press and the 20 pixel drag below could raise it.
    const auto dispatches = brush->DrawComputeShader()->DispatchCount();
    world.GetInput().PointerDown({300, 300});
    world.Frame(kDt);
    world.GetInput().PointerMove({320, 300});
    world.Frame(kDt);
    EXPECT_EQ(brush->DrawComputeShader()->DispatchCount(), dispatches);
}

}  // namespace
