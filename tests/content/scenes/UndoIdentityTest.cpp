// Undo never changes what the remaining actions made: in every activity and with every kind
// of tool, the picture after actions A, B, C and one press of the undo button is byte for byte
// the picture after A and B alone. Two games run side by side, frame for frame (so that every
// animation, glitter's twinkle too, is at the same moment); the second one does C and undoes
// it while the first one waits as long.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/pictures/Layers.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/UndoControls.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/Physics2D.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/brush_painting/Fill_Get_Colour.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/F_Get_Colour.h"
#include "game/tap_colouring/Get_Colour.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace Content {
namespace {

using eng::Colour32;
using eng::Vec2;
using Kind = Paint::PaintUtility::ColourObjType;

constexpr float kDt = 1.0f / 60;

struct Game {
    explicit Game(int scene) {
        compositor = &SetUpGame(world, {});
        world.LoadSceneNow(scene);
        Frames(30);
        // A first touch on nothing sends the hint hand away in both games alike.
        Tap({820, 705});
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    Vec2 ScreenOf(const eng::Object& o) const {
        const eng::Vec3 p = o.Position();
        return eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
    }
    // Two frames: down, then up.
    void Tap(Vec2 at) {
        world.GetInput().PointerDown(at);
        world.Frame(kDt);
        world.GetInput().PointerUp(at);
        world.Frame(kDt);
    }
    // A press at the first point, a move a frame to each next one, the release: one frame each.
    void Drag(const std::vector<Vec2>& points) {
        world.GetInput().PointerDown(points.front());
        world.Frame(kDt);
        for (size_t i = 1; i < points.size(); ++i) {
            world.GetInput().PointerMove(points[i]);
            world.Frame(kDt);
        }
        world.GetInput().PointerUp(points.back());
        world.Frame(kDt);
    }
    void PressUndo() { Tap(ScreenOf(*world.FindByName(kUndoButtonName))); }

    // The screen over the picture, between the buttons on its left and the palette.
    std::vector<Colour32> PictureOnScreen() const {
        const eng::Texture& screen = compositor->Framebuffer();
        std::vector<Colour32> pixels;
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 110; x < 725; ++x) pixels.push_back(screen.GetPixel(x, y));
        }
        return pixels;
    }

    eng::World world;
    eng::Compositor* compositor = nullptr;
};

// The swatch of that kind, `index`-th of its kind (wrapping), picked as a release on it would.
template <class Swatch>
void Pick(eng::World& world, Kind kind, int index) {
    std::vector<Swatch*> ofKind;
    for (Swatch* swatch : world.FindAll<Swatch>(true)) {
        if (swatch->My_Type == kind) ofKind.push_back(swatch);
    }
    ASSERT_FALSE(ofKind.empty());
    ofKind[static_cast<size_t>(index) % ofKind.size()]->OnPointerRelease();
}

// Screen points a few pixels apart along rows that all lie in the brush picture's largest
// piece, for strokes that stay in it.
std::vector<Vec2> PointsInOnePiece(eng::World& world, float fromY) {
    const eng::Camera& camera = *eng::Camera::Main(world);
    const auto mask = eng::LayerMask::Of(kDrawingLayer);
    for (float y = fromY; y < 650; y += 10) {
        std::vector<Vec2> run;
        const eng::Collider2D* piece = nullptr;
        for (float x = 150; x < 700; x += 8) {
            const eng::Vec3 w = camera.ScreenToWorldPoint({x, y});
            const eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, {w.x, w.y}, mask);
            if (hit && hit == piece) {
                run.push_back({x, y});
                if (run.size() == 12) return run;
            } else {
                piece = hit;
                run.clear();
                if (hit) run.push_back({x, y});
            }
        }
    }
    return {};
}

struct Activity {
    const char* name;
    int scene;
    Kind kind;
    // Picks the tool of action 0, 1 or 2 (A, B, C), of that kind...
    std::function<void(Game&, Kind, int)> pick;
    // ... and does the action with it; C always goes over A.
    std::function<void(Game&, int)> act;
    // The picture's own pixels, if it has a canvas (the screen is always compared too).
    std::function<std::vector<Colour32>(Game&)> canvas;
};

void TapPick(Game& g, Kind kind, int action) {
    Pick<Paint::Get_Colour>(g.world, kind, 2 + 3 * action);
}

void TapFill(Game& g, int action) {
    {
        const auto regions = g.world.FindAll<Paint::GiveColourToFill>();
        ASSERT_GE(regions.size(), 2u);
        regions[action == 1 ? 1 : 0]->OnPointerPress();
        g.Frames(2);
    }
}

void BrushPick(Game& g, Kind kind, int action) {
    Pick<Paint::Fill_Get_Colour>(g.world, kind, 2 + 3 * action);
}

void BrushStroke(Game& g, int action) {
    {
        std::vector<Vec2> run = PointsInOnePiece(g.world, action == 1 ? 420 : 300);
        ASSERT_FALSE(run.empty()) << "no piece of the picture holds a stroke";
        if (action == 2) std::reverse(run.begin(), run.end());
        g.Drag(run);
    }
}

void FreePick(Game& g, Kind kind, int action) {
    Pick<Paint::F_Get_Colour>(g.world, kind, 2 + 3 * action);
}

void FreeStroke(Game& g, int action) {
    {
        const float y = action == 1 ? 450 : 300;
        std::vector<Vec2> points;
        for (int i = 0; i < 12; ++i)
            points.push_back({200.0f + 30 * i, y + (action == 2) * 5.0f * i});
        g.Drag(points);
    }
}

// Picks the crayon of region `action`'s number (C, action 2, colours a third region; 3 is a
// crayon of another number than C's)...
void NumberPick(Game& g, Kind, int action) {
    const auto regions = g.world.FindAll<Paint::N_GiveColourToFill>();
    ASSERT_GE(regions.size(), 3u);
    const auto number = regions[static_cast<size_t>(std::min(action, 2))]->Colour_No;
    for (Paint::N_Get_Colour* crayon : g.world.FindAll<Paint::N_Get_Colour>()) {
        if ((crayon->My_Number == number) == (action < 3)) {
            crayon->OnPointerRelease();
            return;
        }
    }
    FAIL() << "no crayon to pick";
}

// ... and colours the region.
void NumberFill(Game& g, int action) {
    Paint::N_GiveColourToFill* region =
        g.world.FindAll<Paint::N_GiveColourToFill>()[static_cast<size_t>(action)];
    region->OnPointerPress();
    ASSERT_TRUE(region->Coloured);
    g.Frames(2);
}

void PrintTo(const Activity& activity, std::ostream* out) {
    *out << activity.name;
}

std::vector<Colour32> BrushCanvas(Game& g) {
    return g.world.FindSingle<Paint::Fill_Drawable>()->drawable_texture->GetPixels();
}
std::vector<Colour32> FreeCanvas(Game& g) {
    return g.world.FindSingle<Paint::F_Drawable>()->drawable_texture->GetPixels();
}

const Activity kActivities[] = {
    {"TapCrayon", kTapColouringScene, Kind::Crayon, TapPick, TapFill, nullptr},
    {"TapPencil", kTapColouringScene, Kind::Pencile, TapPick, TapFill, nullptr},
    {"TapGlitter", kTapColouringScene, Kind::Glitter, TapPick, TapFill, nullptr},
    {"TapPlain", kTapColouringScene, Kind::Brush, TapPick, TapFill, nullptr},
    {"TapPattern", kTapColouringScene, Kind::Pattern, TapPick, TapFill, nullptr},
    {"TapEraser", kTapColouringScene, Kind::Eraser, TapPick, TapFill, nullptr},
    {"BrushCrayon", kBrushPaintingScene, Kind::Crayon, BrushPick, BrushStroke, BrushCanvas},
    {"BrushPencil", kBrushPaintingScene, Kind::Pencile, BrushPick, BrushStroke, BrushCanvas},
    {"BrushPaint", kBrushPaintingScene, Kind::Brush, BrushPick, BrushStroke, BrushCanvas},
    {"BrushPattern", kBrushPaintingScene, Kind::Pattern, BrushPick, BrushStroke, BrushCanvas},
    {"BrushEraser", kBrushPaintingScene, Kind::Eraser, BrushPick, BrushStroke, BrushCanvas},
    {"FreeCrayon", kFreePaintingScene, Kind::Crayon, FreePick, FreeStroke, FreeCanvas},
    {"FreePencil", kFreePaintingScene, Kind::Pencile, FreePick, FreeStroke, FreeCanvas},
    {"FreePaint", kFreePaintingScene, Kind::Brush, FreePick, FreeStroke, FreeCanvas},
    {"FreePattern", kFreePaintingScene, Kind::Pattern, FreePick, FreeStroke, FreeCanvas},
    {"FreeEraser", kFreePaintingScene, Kind::Eraser, FreePick, FreeStroke, FreeCanvas},
    {"NumberFill", kColourByNumberScene, Kind::Crayon, NumberPick, NumberFill, nullptr},
};

// What a game shows at the end: the screen over the picture, redrawn whole, and the canvas.
struct Picture {
    std::vector<Colour32> screen, canvas;
};

// Plays A and B, picks C's tool, then does C and presses the undo button (or, without C, waits
// `framesOfC` and as long as the button takes), and returns the picture; `framesOfC` reports
// how long C took.
Picture Play(const Activity& activity, bool withC, int& framesOfC) {
    Game game(activity.scene);
    // The eraser rubs out what a crayon painted first.
    const Kind first = activity.kind == Kind::Eraser ? Kind::Crayon : activity.kind;
    for (int action : {0, 1}) {
        activity.pick(game, first, action);
        activity.act(game, action);
    }
    // Picking a tool is no action: both games have C's tool in hand at the end.
    activity.pick(game, activity.kind, 2);
    if (withC) {
        const std::vector<Colour32> before = game.PictureOnScreen();
        const auto start = static_cast<int>(game.world.FrameCount());
        activity.act(game, 2);
        framesOfC = static_cast<int>(game.world.FrameCount()) - start;
        EXPECT_NE(game.PictureOnScreen(), before) << "C changes the picture";
        game.PressUndo();
    } else {
        game.Frames(framesOfC + 2);
    }
    // Another tool in both, so that what follows the tool in hand (colour by number's glow of
    // the parts still to colour, which starts again when a part comes back) starts at one
    // moment in both.
    activity.pick(game, first, 3);
    game.Frames(2);
    // Free painting's brush waits wherever the last stroke left it: the same place in both.
    if (auto* canvas = game.world.FindSingle<Paint::F_Drawable>(); canvas && canvas->Brush) {
        canvas->Brush->SetPosition({-0.7f, -3.2f, 0});
    }
    game.compositor->Invalidate();
    game.Frames(1);
    return {game.PictureOnScreen(),
            activity.canvas ? activity.canvas(game) : std::vector<Colour32>{}};
}

class UndoIdentity : public ::testing::TestWithParam<Activity> {};

TEST_P(UndoIdentity, AfterABCAndOneUndoThePictureIsThatOfAAndB) {
    int framesOfC = 0;
    const Picture undone = Play(GetParam(), true, framesOfC);
    const Picture twoActions = Play(GetParam(), false, framesOfC);
    EXPECT_TRUE(undone.screen == twoActions.screen) << "the screen over the picture differs";
    EXPECT_TRUE(undone.canvas == twoActions.canvas) << "the canvas differs";
}

INSTANTIATE_TEST_SUITE_P(EveryActivityAndTool, UndoIdentity, ::testing::ValuesIn(kActivities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Content
