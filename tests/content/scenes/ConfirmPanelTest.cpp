// One stray tap wipes nothing: Home, Retry, Next and the back panel's leave ask first with
// the tick-and-cross panel once the picture holds colour, in every activity with a picture.
// The cross keeps every pixel; the tick goes on and the picture starts empty. An empty
// picture is not asked about.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/scenes/ConfirmPanel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace Content {
namespace {

constexpr float kDt = 1.0f / 60;

struct Activity {
    const char* name;
    int scene;
    std::function<void(eng::World&)> colourSomething;
    std::function<bool(eng::World&)> pictureIsEmpty;
    std::function<std::vector<eng::Colour32>(eng::World&)> picture;  // what is coloured, how
};

// The colour each region of a tapped picture shows.
template <class Region>
std::vector<eng::Colour32> RegionColours(eng::World& w) {
    std::vector<eng::Colour32> colours;
    for (const auto* r : w.FindAll<Region>()) colours.push_back(ToColour32(r->_Material->color));
    return colours;
}

const Activity kActivities[] = {
    {"TapColouring", kTapColouringScene,
     [](eng::World& w) { w.FindAll<Paint::GiveColourToFill>().front()->OnPointerPress(); },
     [](eng::World& w) {
         for (const auto* r : w.FindAll<Paint::GiveColourToFill>()) {
             if (r->IsColoured()) return false;
         }
         return true;
     },
     RegionColours<Paint::GiveColourToFill>},
    {"BrushPainting", kBrushPaintingScene,
     [](eng::World& w) {
         auto* canvas = w.FindSingle<Paint::Fill_Drawable>();
         canvas->MarkPixelsToColour({500, 500}, 20, {0.9f, 0.2f, 0.3f, 1});
         canvas->ApplyMarkedPixelChanges();
     },
     [](eng::World& w) { return !w.FindSingle<Paint::Fill_Drawable>()->ShowsPaint(); },
     [](eng::World& w) {
         return w.FindSingle<Paint::Fill_Drawable>()->drawable_texture->GetPixels();
     }},
    {"ColourByNumber", kColourByNumberScene,
     [](eng::World& w) {
         // Picks the crayon of the first region's number, then colours that region.
         auto* region = w.FindAll<Paint::N_GiveColourToFill>().front();
         for (auto* crayon : w.FindAll<Paint::N_Get_Colour>()) {
             if (crayon->My_Number == region->Colour_No) crayon->OnPointerRelease();
         }
         region->OnPointerPress();
     },
     [](eng::World& w) {
         for (const auto* r : w.FindAll<Paint::N_GiveColourToFill>()) {
             if (r->Coloured) return false;
         }
         return true;
     },
     RegionColours<Paint::N_GiveColourToFill>},
};

// The ways out of a picture: the button tapped, after an opening step.
struct Exit {
    const char* button;
    bool fromBackPanel;
    int sceneAfter;  // -1: the same activity again
};
const Exit kExits[] = {{"Retry", false, -1},
                       {"Next", false, -1},
                       {"Leave", false, kMenuScene},
                       {"LeaveLevel", true, kMenuScene}};

class ConfirmBeforeWiping : public ::testing::TestWithParam<std::tuple<Activity, Exit>> {
protected:
    void SetUp() override {
        compositor = &SetUpGame(world, {});
        world.LoadSceneNow(activity().scene);
        Run(1.0f);
        // Gone when the scene is replaced.
        world.CreateObject("SceneProbe");
        ASSERT_TRUE(activity().pictureIsEmpty(world));
    }
    const Activity& activity() const { return std::get<0>(GetParam()); }
    const Exit& exit() const { return std::get<1>(GetParam()); }
    void Run(float seconds) {
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    void TapOn(const char* name) {
        eng::Object* o = world.FindByName(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        const eng::Vec3 p = o->Position();
        const eng::Vec2 at = eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
        world.GetInput().PointerDown(at);
        world.Frame(kDt);
        world.GetInput().PointerUp(at);
        world.Frame(kDt);
    }
    void OpenTheWayOut() {
        if (!exit().fromBackPanel) return;
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        Run(0.5f);
    }
    // The screen where the picture is, right of the buttons by its side and left of the
    // back panel's buttons (whose pressed look may change).
    std::vector<eng::Colour32> PictureOnScreen() const {
        const eng::Texture& screen = compositor->Framebuffer();
        std::vector<eng::Colour32> pixels;
        for (int y = 20; y < 700; ++y) {
            for (int x = 125; x < 660; ++x) pixels.push_back(screen.GetPixel(x, y));
        }
        return pixels;
    }
    // Redrawing an area the panel covered may round an antialiased edge by a step or two.
    static bool NearlySame(const std::vector<eng::Colour32>& a,
                           const std::vector<eng::Colour32>& b) {
        if (a.size() != b.size()) return false;
        auto near = [](int x, int y) { return std::abs(x - y) <= 2; };
        for (size_t i = 0; i < a.size(); ++i) {
            if (!near(a[i].r, b[i].r) || !near(a[i].g, b[i].g) || !near(a[i].b, b[i].b)) {
                return false;
            }
        }
        return true;
    }
    bool SameScene() const { return world.FindByName("SceneProbe") != nullptr; }
    bool Asking() const { return world.FindByName("ConfirmPanel") != nullptr; }
    void ExpectLeft() {
        Run(0.5f);
        EXPECT_FALSE(SameScene());
        const int expected = exit().sceneAfter < 0 ? activity().scene : exit().sceneAfter;
        EXPECT_EQ(world.CurrentScene(), expected);
        if (exit().sceneAfter < 0) {
            EXPECT_TRUE(activity().pictureIsEmpty(world));
        }
    }

    eng::World world;
    eng::Compositor* compositor = nullptr;
};

TEST_P(ConfirmBeforeWiping, AnEmptyPictureGoesAtOnce) {
    OpenTheWayOut();
    TapOn(exit().button);
    EXPECT_FALSE(Asking());
    ExpectLeft();
}

TEST_P(ConfirmBeforeWiping, TheCrossKeepsEveryPixel) {
    activity().colourSomething(world);
    Run(0.5f);
    ASSERT_FALSE(activity().pictureIsEmpty(world));
    // A press on the sky sends the hint hand away, so that only the picture is compared.
    world.GetInput().PointerDown({640, 712});
    world.Frame(kDt);
    world.GetInput().PointerUp({640, 712});
    Run(0.5f);
    OpenTheWayOut();
    const std::vector<eng::Colour32> before = PictureOnScreen();
    const std::vector<eng::Colour32> picture = activity().picture(world);
    TapOn(exit().button);
    Run(0.3f);
    EXPECT_TRUE(Asking());
    EXPECT_TRUE(SameScene());
    TapOn("ConfirmNo");
    Run(0.5f);
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(SameScene());
    EXPECT_FALSE(activity().pictureIsEmpty(world));
    EXPECT_TRUE(activity().picture(world) == picture);
    EXPECT_TRUE(NearlySame(PictureOnScreen(), before)) << "the picture changed on screen";
}

TEST_P(ConfirmBeforeWiping, TheTickWipesAndGoesOn) {
    activity().colourSomething(world);
    Run(0.2f);
    OpenTheWayOut();
    TapOn(exit().button);
    ASSERT_TRUE(Asking());
    TapOn("ConfirmYes");
    ExpectLeft();
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, ConfirmBeforeWiping,
                         ::testing::Combine(::testing::ValuesIn(kActivities),
                                            ::testing::ValuesIn(kExits)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).button;
                         });

}  // namespace
}  // namespace Content
