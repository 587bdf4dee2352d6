// No word has to be read: the loading page shows a play sign, and every button of the exit
// panel ("Stop playing?") and of the back panels carries a picture beside its word (a play
// triangle to go on, a house for the menu, a cross to stop), shown on screen when the panel is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/art/UiArt.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/shell/GameManager.h"

namespace Content {
namespace {

using Art::Icon;
constexpr float kDt = 1.0f / 60;

class PanelPictures : public ::testing::Test {
protected:
    void Open(int scene) {
        compositor = &SetUpGame(world, {});
        world.LoadSceneNow(scene);
        Run(0.5f);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    void PressBack() {
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        Run(0.5f);
    }
    eng::Colour32 OnScreen(const eng::Object& o) const {
        const eng::Vec3 p = o.Position();
        const eng::Vec2 at = eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
        const eng::Texture& screen = compositor->Framebuffer();
        return screen.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // The button's picture: shown, the icon's own, on the button's left and left of its word,
    // and white on the screen where its middle is.
    void ExpectPicture(const char* button, Icon icon) {
        SCOPED_TRACE(button);
        eng::Object* face = world.FindByName(button);
        ASSERT_NE(face, nullptr) << "the button is shown";
        const eng::Object* picture = nullptr;
        for (eng::Image* image : face->GetComponentsInChildren<eng::Image>()) {
            if (image->sprite && image->sprite->texture == Art::IconPicture(icon)) {
                picture = &image->Owner();
            }
        }
        ASSERT_NE(picture, nullptr) << "the button carries the picture";
        EXPECT_TRUE(picture->ActiveInHierarchy());
        const float halfWidth = face->GetComponent<eng::UiRect>()->width / 2;
        EXPECT_LT(picture->LocalPosition().x, 0);
        EXPECT_GT(picture->LocalPosition().x, -halfWidth);
        const eng::UiText* word = face->GetComponentInChildren<eng::UiText>();
        ASSERT_NE(word, nullptr);
        EXPECT_GT(word->Owner().LocalPosition().x, picture->LocalPosition().x);
        const eng::Colour32 shown = OnScreen(*picture);
        EXPECT_GT(shown.r + shown.g + shown.b, 3 * 250) << "the white picture is on the screen";
    }

    eng::World world;
    eng::Compositor* compositor = nullptr;
};

TEST_F(PanelPictures, TheExitPanelSaysPlayOnWithATriangleAndStopWithACross) {
    Open(kMenuScene);
    ASSERT_EQ(world.FindByName("ExitGame"), nullptr);
    PressBack();
    ExpectPicture("Stay", Icon::Play);
    ExpectPicture("Quit", Icon::Close);
}

TEST_F(PanelPictures, TheLoadingPageShowsAPlaySign) {
    Open(kMenuScene);
    world.FindSingle<Paint::GameManager>()->LoadFunPaint(kFreePaintingScene);
    Run(0.5f);
    const eng::Object* play = world.FindByName("PlayPicture");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(world.FindByName("LodingPage"), nullptr);
    EXPECT_TRUE(play->GetComponent<eng::Image>()->sprite->texture ==
                Art::IconButton(Icon::Play, {96, 186, 84, 255}));
    const eng::Colour32 middle = OnScreen(*play);
    EXPECT_GT(middle.r + middle.g + middle.b, 3 * 250) << "the white triangle in its middle";
}

class BackPanelPictures : public PanelPictures, public ::testing::WithParamInterface<int> {};

TEST_P(BackPanelPictures, PlayOnHasATriangleAndTheMenuAHouse) {
    Open(GetParam());
    PressBack();
    ExpectPicture("Continue", Icon::Play);
    ExpectPicture("LeaveLevel", Icon::Home);
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, BackPanelPictures,
                         ::testing::Values(kFreePaintingScene, kColourByNumberScene,
                                           kBrushPaintingScene, kTapColouringScene));

}  // namespace
}  // namespace Content
