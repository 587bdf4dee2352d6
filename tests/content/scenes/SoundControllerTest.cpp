/*
 * Works the sound settings by simulated touches and checks what comes of them: the panel shown or
 * hidden, volumes changed, touches kept from the scene behind. The fixture builds a small canvas
 * holding just the controller and one button, while the last test starts the whole game and reads
 * pixels from the framebuffer. Touch points are worked out from an object's position through the
 * main camera, and a frame runs after each press, move or release so that it takes effect. The
 * settings start hidden, so a test has to tap the speaker button before it can touch a slider.
 */
#include "content/scenes/SoundController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/GameSetup.h"
#include "content/scenes/Ui.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Png.h"
#include "engine/physics/PointerRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/shell/AudioManager.h"
#include "game/shell/NeverDestroyData.h"

namespace Content {
namespace {

constexpr float kDt = 1.0f / 60;

// A 1280 x 720 screen, so one reference pixel is one screen pixel. A button of the scene
// itself sits behind where the settings panel's cover will be.
class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The compositor and the pointer router are installed before the build, and the objects
        // are made between BeginBuild and EndBuild. One frame then runs, so that no test touches a
        // scene which has not yet been through a frame.
        eng::Compositor::Install(world, 1280, 720);
        eng::PointerRouter::Install(world);
        world.BeginBuild();
        world.CreateObject("NeverDestroyData").AddComponent<Paint::NeverDestroyData>();
        Ui::MakeCamera(world);
        eng::Object& canvas = Ui::MakeCanvas(world);
        // Placed bottom left, far from the speaker button at {580, 300}. When a tap here stops
        // working, the cover is the cause and not an overlap with the controller's own button.
        behind = &Ui::MakeButton(canvas, "Behind", {-500, -280}, {120, 120}, nullptr,
                                 [this] { ++behindClicks; });
        built = BuildSoundController(world, canvas, {580, 300});
        world.EndBuild();
        world.Frame(kDt);
    }
    // The offset is added in screen pixels. Drag can hand over lengths measured on the slider
    // because both units are the same size on this screen.
    eng::Vec2 ScreenOf(const eng::Object& o, eng::Vec2 offset = {}) {
        const eng::Vec3 p = o.Position();
        const eng::Vec2 at = eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
        return {at.x + offset.x, at.y + offset.y};
    }
    void Tap(eng::Vec2 screen) {
        world.GetInput().PointerDown(screen);
        // The press gets a frame of its own, so that it and the release are not handled together
        // in one frame.
        world.Frame(kDt);
        world.GetInput().PointerUp(screen);
        world.Frame(kDt);
    }
    // Presses the slider at `from` of its width (0 left end, 1 right end) and drags to `to`.
    void Drag(eng::Slider& slider, float from, float to) {
        const float width = slider.Owner().GetComponent<eng::UiRect>()->width;
        // The slider's position is its middle, so a fraction is measured from there: on a slider
        // 400 wide, 0.25 lies 100 pixels left of the middle. Fractions below 0 or above 1 give
        // points beyond the ends.
        auto at = [&](float t) { return ScreenOf(slider.Owner(), {(t - 0.5f) * width, 0}); };
        world.GetInput().PointerDown(at(from));
        world.Frame(kDt);
        for (int step = 1; step <= 4; ++step) {
            // Four even moves: from 1 to 0.25 they are 0.8125, 0.625, 0.4375 and 0.25. The last
            // one is also the point of release.
            world.GetInput().PointerMove(at(from + (to - from) * step / 4));
            world.Frame(kDt);
        }
        world.GetInput().PointerUp(at(to));
        world.Frame(kDt);
    }
    Paint::AudioManager& Manager() { return *built.manager; }

    eng::World world;
    SoundController built;
    // Owned by the world, like the parts that `built` points at.
    eng::Button* behind = nullptr;
    int behindClicks = 0;
};

TEST_F(SoundControllerTest, TheSpeakerButtonOpensTheSettingsAndTheCloseButtonHidesThem) {
    EXPECT_FALSE(built.settings->ActiveSelf()) << "hidden until asked for";
    Tap(ScreenOf(built.openButton->Owner()));
    EXPECT_TRUE(built.settings->ActiveSelf());
    Tap(ScreenOf(built.closeButton->Owner()));
    EXPECT_FALSE(built.settings->ActiveSelf());
    EXPECT_FLOAT_EQ(Manager().Sound_AudioSource->Volume(), 1) << "the buttons change no volume";
    EXPECT_FLOAT_EQ(Manager().Sfx_AudioSource->Volume(), 1);
}

TEST_F(SoundControllerTest, WhileTheSettingsShowTouchesDoNotReachTheSceneBehind) {
    Tap(ScreenOf(behind->Owner()));
    // Proves that the button can be hit at all. Otherwise the unchanged count under the open panel
    // would say nothing about the cover.
    ASSERT_EQ(behindClicks, 1) << "the scene's own button works while the panel is hidden";
    Tap(ScreenOf(built.openButton->Owner()));
    Tap(ScreenOf(behind->Owner()));
    EXPECT_EQ(behindClicks, 1);
    Tap(ScreenOf(built.closeButton->Owner()));
    Tap(ScreenOf(behind->Owner()));
    EXPECT_EQ(behindClicks, 2);
}

TEST_F(SoundControllerTest, DraggingTheSlidersChangesTheVolumes) {
    Tap(ScreenOf(built.openButton->Owner()));
    // Starts at the right end, where the knob stands at full volume. The checks allow 0.01 because
    // pointer positions need not fall on the exact value.
    Drag(*Manager().Sound_Slider, 1, 0.25f);
    EXPECT_NEAR(Manager().Sound_AudioSource->Volume(), 0.25f, 0.01f);
    // The value has to reach the stored game data as well as the audio source.
    EXPECT_NEAR(world.FindSingle<Paint::NeverDestroyData>()->_SoundValue, 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(Manager().Sfx_AudioSource->Volume(), 1);

    // The moves go through 0.325, 0.15 and -0.025 to -0.2. The slider must go on following a
    // finger that has left it and clamp the value, which is why exactly 0 is expected here and not
    // something near it.
    Drag(*Manager().Sfx_Slider, 0.5f, -0.2f);  // past the left end: silent
    EXPECT_FLOAT_EQ(Manager().Sfx_AudioSource->Volume(), 0);
    EXPECT_FLOAT_EQ(world.FindSingle<Paint::NeverDestroyData>()->_Sfx_Volume, 0);
    EXPECT_NEAR(Manager().Sound_AudioSource->Volume(), 0.25f, 0.01f);
}

TEST_F(SoundControllerTest, TheKnobIsBigAndTheSliderTakesPressesAcrossItsHeight) {
    eng::Slider& slider = *Manager().Sound_Slider;
    const auto* rect = slider.Owner().GetComponent<eng::UiRect>();
    EXPECT_GE(rect->height, 80) << "a finger's width";
    EXPECT_GE(slider.handleSize, 80);
    Tap(ScreenOf(built.openButton->Owner()));
    // Near the top edge of the slider's band, not on the groove itself.
    const float width = rect->width;
    // Four pixels inside the top edge: on a slider 80 high that is 36 above the middle.
    world.GetInput().PointerDown(ScreenOf(slider.Owner(), {0, rect->height / 2 - 4}));
    world.Frame(kDt);
    world.GetInput().PointerUp(ScreenOf(slider.Owner(), {0, rect->height / 2 - 4}));
    world.Frame(kDt);
    // The press was at the middle of the width, so it sets one half, give or take one pixel's
    // share of the width. The volume starts at 1, so a press that was missed would fail here.
    EXPECT_NEAR(Manager().Sound_AudioSource->Volume(), 0.5f, 1.0f / width);
}

// The menu as the game starts it, with the sound settings open. Set COLOURING_SCREENSHOTS
// to a folder to keep the picture.
TEST(SoundControllerInTheMenu, TheOpenSettingsAreDrawnOverADimmedMenu) {
    eng::World world;
    eng::Compositor& compositor = SetUpGame(world, {});
    world.Frame(kDt);
    // Copied before the panel opens, as the colour underneath for the blending checked below.
    const eng::Colour32 cornerBefore = compositor.Framebuffer().GetPixel(20, 20);
    const char* folder = std::getenv("COLOURING_SCREENSHOTS");
    if (folder) eng::WritePng(std::filesystem::path(folder) / "menu.png", compositor.Framebuffer());

    eng::Object* button = world.FindByName("SoundButton");
    ASSERT_NE(button, nullptr);
    const eng::Vec3 p = button->Position();
    const eng::Vec2 at = eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
    EXPECT_GT(at.x, 1100) << "top right";
    EXPECT_GT(at.y, 560);
    world.GetInput().PointerDown(at);
    world.Frame(kDt);
    world.GetInput().PointerUp(at);
    // The frame after the release handles it; the others give the panel time to be drawn before
    // pixels are read.
    for (int i = 0; i < 5; ++i) world.Frame(kDt);
    ASSERT_NE(world.FindByName("SoundSettings"), nullptr);

    // Held as a reference: the last picture is written through it after another frame has been
    // drawn.
    const eng::Texture& fb = compositor.Framebuffer();
    if (folder) eng::WritePng(std::filesystem::path(folder) / "menu_sound_settings.png", fb);
    // The cover is drawn over the corner, exactly as its colour blends.
    const eng::ColourF cover =
        world.FindByName("SoundSettingsCover")->GetComponent<eng::Image>()->color;
    const eng::Colour32 corner = fb.GetPixel(20, 20);
    // Ordinary alpha blending. The cover's colour runs from 0 to 1 and the pixel's from 0 to 255,
    // so the cover's part is scaled by 255: an alpha of 0.5 with black over 200 gives 100. The
    // checks allow 2 for rounding to whole bytes.
    const auto blended = [&](std::uint8_t under, float over) {
        return (1 - cover.a) * under + cover.a * over * 255;
    };
    EXPECT_NEAR(corner.r, blended(cornerBefore.r, cover.r), 2);
    EXPECT_NEAR(corner.g, blended(cornerBefore.g, cover.g), 2);
    EXPECT_NEAR(corner.b, blended(cornerBefore.b, cover.b), 2);
    const eng::Colour32 centre = fb.GetPixel(640, 360);
    EXPECT_GT(centre.r, 200) << "the cream panel";
    EXPECT_GT(centre.g, 200);

    auto* manager = world.FindSingle<Paint::AudioManager>();
    // Puts the two knobs well apart for the last picture.
    manager->Sound_Slider->SetValue(0.6f);
    manager->Sfx_Slider->SetValue(0.15f);
    world.Frame(kDt);
    if (folder) eng::WritePng(std::filesystem::path(folder) / "menu_sound_settings_moved.png", fb);
}

}  // namespace
}  // namespace Content
