// Scene 1 as the game builds it: the canvas and its brush, the palette's categories, brush
// sizes and back key, the hint hand of the first visit, the clean board and leaving.

#include <gtest/gtest.h>

#include <vector>

#include "content/GameSetup.h"
#include "content/art/Grains.h"
#include "content/art/PaletteColours.h"
#include "content/pictures/Layers.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/free_painting/F_ColourObjManager.h"
#include "game/free_painting/F_CurrentPikedColor.h"
#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/F_Get_Colour.h"
#include "game/free_painting/MouseTracker.h"

namespace Paint {
namespace {

using Pens = PaintUtility::Pens;
using Kind = PaintUtility::ColourObjType;
// Drives the free-painting scene through real input, button clicks and direct calls, then checks
// the canvas pixels, the palette's state and the chosen swatch. The palette decides category,
// panel and brush radius, the holder remembers the chosen swatch, and the canvas paints with the
// colour, tool and radius they leave on it. A category change first lets the open panel slide out,
// so tests run frames before reading its result. After a scene reload the cached pointers must be
// found again.
constexpr float kDt = 1.0f / 60;
// Sizes of the category buttons: the chosen one is 200 by 200, the others 150 by 140.
constexpr Vec2 kSmall{150, 140}, kLarge{200, 200};

class FreePaintingScene : public ::testing::Test {
protected:
    // One frame runs before the lookup so that the scene has started. If Find fails its assertion,
    // the test body is not run.
    void SetUp() override {
        Content::SetUpGame(world, {});
        world.LoadSceneNow(Content::kFreePaintingScene);
        world.Frame(kDt);
        Find();
    }
    // Call this again after each scene load before using the three pointers, as they belong to the
    // scene that was current when they were found.
    void Find() {
        palette = world.FindSingle<F_ColourObjManager>();
        canvas = world.FindSingle<F_Drawable>();
        holder = world.FindSingle<F_CurrentPikedColor>();
        ASSERT_TRUE(palette && canvas && holder);
    }
    void Run(float seconds) {
        // The half step absorbs rounding, so 0.2 seconds is 12 frames and 0.3 is 18.
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    void PressBack() {
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    }
    // Despite its name, previousColor holds the swatch that is chosen now.
    eng::Object* Chosen() const { return holder->previousColor.Get(); }
    // In the order crayon, pencil, brush, pattern, which the expected lists in the tests follow.
    // The eraser has no panel.
    std::vector<bool> PanelsShown() const {
        return {palette->_Crayons_Scrol->ActiveSelf(), palette->_Pencile_Scrol->ActiveSelf(),
                palette->_Brush_Scrol->ActiveSelf(), palette->_Pattern_Scrol->ActiveSelf()};
    }
    // Same order as the panels, with the eraser fifth.
    std::vector<Vec2> ButtonSizes() const {
        return {palette->_Cryon_Button->Size(), palette->_Pencile_Button->Size(),
                palette->_Brush_Button->Size(), palette->_Pattern_Button->Size(),
                palette->_Eraser_Button->Size()};
    }
    eng::Selectable* Selected() const { return eng::Selectable::Selected(world); }
    // The screen point over a canvas pixel.
    Vec2 ScreenOf(float x, float y) const {
        // The canvas is 950 by 750 pixels at 100 pixels per unit, so its centre is pixel (475,
        // 375). Pixel (575, 375) therefore lies one unit times the scale to the right of the
        // board's position. The x scale serves both axes, so the board must be scaled evenly.
        const eng::Object& board = canvas->Owner();
        const float s = board.LocalScale().x;
        const eng::Vec3 at = board.Position();
        return eng::Camera::Main(world)->WorldToScreenPoint(
            {at.x + (x - 475) / 100 * s, at.y + (y - 375) / 100 * s});
    }
    // The press has a frame of its own, then the finger moves in equal steps and ends exactly on
    // the target. At least one move is needed, otherwise the finger never leaves the start.
    void Stroke(Vec2 from, Vec2 to, int moves) {
        world.GetInput().PointerDown(from);
        world.Frame(kDt);
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / moves;
            world.GetInput().PointerMove(
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            world.Frame(kDt);
        }
        for (int i = 0; i < 20; ++i) world.Frame(kDt);  // the brush catches up
        // Released only after the pause, so the trailing brush can finish the line while the
        // finger is still down.
        world.GetInput().PointerUp(to);
        world.Frame(kDt);
    }
    // Counts pixels with any alpha; an untouched board is fully transparent and gives 0.
    int PaintedPixels() const {
        int painted = 0;
        for (const Colour32& p : canvas->drawable_texture->Pixels()) painted += p.a > 0;
        return painted;
    }

    eng::World world;
    F_ColourObjManager* palette = nullptr;
    F_Drawable* canvas = nullptr;
    F_CurrentPikedColor* holder = nullptr;
};

TEST_F(FreePaintingScene, StartsWithTheSecondCrayonShiftedLeftAndTheMiddleBrushSize) {
    ASSERT_GE(palette->_CrayonsToFill.size(), 2u);
    EXPECT_EQ(Chosen(), palette->_CrayonsToFill[1]);
    auto* crayon = palette->_CrayonsToFill[1]->GetComponent<F_Get_Colour>();
    EXPECT_TRUE(crayon->SelectedThis);
    const float shifted = palette->_CrayonsToFill[1]->Position().x;
    // The first crayon is not chosen, so its x serves as the resting place of the column.
    const float resting = palette->_CrayonsToFill[0]->Position().x;
    EXPECT_NEAR(shifted, resting - 0.6f, 1e-4f);
    const Colour32 c = Content::Art::CrayonPalette()[1].colour;
    // The pen takes the palette's red, green and blue but is always expected fully opaque.
    EXPECT_EQ(canvas->Pen_Colour, (Colour32{c.r, c.g, c.b, 255}));
    EXPECT_EQ(canvas->_CurrentUsedType, Kind::Crayon);
    // One entry for each canvas pixel: 950 times 750.
    EXPECT_EQ(canvas->_patternTexPixel.size(), 712500u);
    EXPECT_EQ(canvas->Pen_Width, 20);
    EXPECT_EQ(Selected(), palette->_Mid_Brush_Sizer) << "from the first frame";
    EXPECT_EQ(palette->_Cryon_Button->Size(), kLarge);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(palette->pen, Pens::Cryons);
}

TEST_F(FreePaintingScene, TheCanvasItsColliderTheBrushAndTheToolPaper) {
    eng::Object& board = canvas->Owner();
    EXPECT_EQ(board.Name(), Content::kFreeCanvasName);
    EXPECT_TRUE(canvas->Drawing_Layers.Contains(board.Layer()));
    EXPECT_EQ(canvas->drawable_texture->Width(), 950);
    EXPECT_EQ(canvas->drawable_texture->Height(), 750);
    // The collider answers over the whole canvas, corners included, and nowhere beyond.
    const auto mask = canvas->Drawing_Layers;
    // Half the canvas is 4.75 by 3.75 units before scaling, so 4.7 and 3.7 fall just inside the
    // corners and 4.8 just beyond the edge.
    const eng::Vec3 at = board.Position();
    const float s = board.LocalScale().x;
    EXPECT_NE(eng::Physics2D::OverlapPoint(world, {at.x - 4.7f * s, at.y - 3.7f * s}, mask),
              nullptr);
    EXPECT_NE(eng::Physics2D::OverlapPoint(world, {at.x + 4.7f * s, at.y + 3.7f * s}, mask),
              nullptr);
    EXPECT_EQ(eng::Physics2D::OverlapPoint(world, {at.x + 4.8f * s, at.y}, mask), nullptr);
    ASSERT_NE(canvas->Brush, nullptr);
    auto* brush = canvas->Brush->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(brush, nullptr);
    // Drawing order from back to front is tool paper, canvas, brush.
    EXPECT_GT(brush->sortingOrder, canvas->drawable_spriteRendere->sortingOrder);
    ASSERT_NE(canvas->CamSpriteRend, nullptr);
    EXPECT_LT(canvas->CamSpriteRend->sortingOrder, canvas->drawable_spriteRendere->sortingOrder);
    const eng::Material& paper = *canvas->CamSpriteRend->material();
    EXPECT_EQ(paper.GetTexture("_BaseTex"), Content::Art::CrayonGrain());
    EXPECT_EQ(paper.GetVector("_Tiling"), (eng::Vec4{5, 5, 0, 0}));
    ASSERT_NE(canvas->Cam_2, nullptr);
    EXPECT_EQ(canvas->Cam_2->Width(), 950);
}

TEST_F(FreePaintingScene, AStrokePaintsUnderTheFingerAndTheBrushFollowsIt) {
    Stroke(ScreenOf(200, 300), ScreenOf(600, 400), 12);
    // The line is about 412 pixels long and the brush 40 across, some 16,500 pixels if solid. The
    // bound is far lower because the crayon's grain may leave gaps.
    EXPECT_GT(PaintedPixels(), 3000);
    const eng::Texture& t = *canvas->drawable_texture;
    // (400, 350) is the midpoint of the stroke; (400, 600) is 250 pixels away from it, far outside
    // the radius of 20.
    EXPECT_GT(t.GetPixel(400, 350).a, 0) << "along the line";
    EXPECT_EQ(t.GetPixel(400, 600).a, 0) << "well off it";
    const eng::Vec3 brush = canvas->Brush->Position();
    const eng::Vec3 end = eng::Camera::Main(world)->ScreenToWorldPoint(ScreenOf(600, 400));
    EXPECT_NEAR(brush.x, end.x, 0.05f);
    EXPECT_NEAR(brush.y, end.y, 0.05f);
    EXPECT_TRUE(MouseTracker::Instance()->checkpoints.empty()) << "released";
}

TEST_F(FreePaintingScene, APressAndItsFirstMoveInOneFramePaintFromWhereTheFingerLanded) {
    // A quick finger: it lands at canvas pixel (200, 300) and is at (500, 300) when the
    // frame begins.
    world.GetInput().PointerDown(ScreenOf(200, 300));
    // Both events are queued before one frame runs. Stroke cannot do this, as it gives the press
    // its own frame.
    world.GetInput().PointerMove(ScreenOf(500, 300));
    world.Frame(kDt);
    for (int i = 0; i < 20; ++i) world.Frame(kDt);
    world.GetInput().PointerUp(ScreenOf(500, 300));
    world.Frame(kDt);
    const eng::Texture& t = *canvas->drawable_texture;
    EXPECT_GT(t.GetPixel(200, 300).a, 0) << "nothing where the finger landed";
    // 30 pixels from the landing point, beyond the reach of a single dab of radius 20, so only a
    // joined line colours it.
    EXPECT_GT(t.GetPixel(230, 300).a, 0) << "the first pixels of the stroke are lost";
    EXPECT_GT(t.GetPixel(350, 300).a, 0) << "along the line";
}

TEST_F(FreePaintingScene, APencilChangeWaitsForThePanelToLeaveThenSwitchesEverything) {
    Run(0.3f);  // the crayon panel has slid in and registered its animator
    // Kept in a local because the palette's own pointer changes with the category, and this
    // animator is checked again after the switch.
    eng::Animator* crayons = palette->_ColorsAnimator.Get();
    ASSERT_EQ(crayons, palette->_Crayons_Scrol->GetComponent<eng::Animator>());
    eng::Object* crayon = Chosen();
    // Measured from its panel, which slides aside as it leaves.
    auto inPanel = [&] { return crayon->Position().x - palette->_Crayons_Scrol->Position().x; };
    const float crayonShifted = inPanel();
    palette->Changepen(static_cast<int>(Pens::pencile));
    // Set at once by the call and cleared when the panel has gone. The switch itself falls between
    // 0.2 and 0.4 seconds later.
    EXPECT_TRUE(crayons->GetBool("isexiting"));
    Run(0.2f);
    EXPECT_EQ(canvas->Pen_Width, 20) << "still leaving";
    Run(0.2f);
    EXPECT_FALSE(crayons->GetBool("isexiting"));
    EXPECT_EQ(canvas->Pen_Width, 8);
    EXPECT_EQ(ButtonSizes(), (std::vector<Vec2>{kSmall, kLarge, kSmall, kSmall, kSmall}));
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false, false}));
    // Each category has its own starting swatch: index 1 for crayons, 2 for pencils, 4 for brushes
    // and 5 for patterns.
    EXPECT_EQ(Chosen(), palette->_PencileToFill[2]);
    EXPECT_EQ(canvas->_CurrentUsedType, Kind::Pencile);
    // The crayon given up moves 0.6 to the right, undoing the shift it got when it was chosen.
    EXPECT_NEAR(inPanel(), crayonShifted + 0.6f, 1e-4f) << "back in its place";
    // The palette marks the size button that matches the current radius as frames pass. Clearing
    // the mark first shows that radius 8 brings none back.
    eng::Selectable::ClearSelection(world);
    Run(0.1f);
    EXPECT_EQ(Selected(), nullptr) << "radius 8 matches no brush-size button";

    palette->Changepen(static_cast<int>(Pens::pencile));
    EXPECT_EQ(palette->RunningSequences(), 0) << "the category shown already";
    auto* pencil = palette->_PencileToFill[2]->GetComponent<F_Get_Colour>();
    const float x = pencil->Owner().Position().x;
    // Choosing shifts a swatch to the left, so a repeated choice must not shift it a second time.
    pencil->OnPointerRelease();
    EXPECT_EQ(pencil->Owner().Position().x, x) << "the chosen swatch again: nothing";
}

TEST_F(FreePaintingScene, TheEraserHidesThePanelsAndTheNextChangeIsImmediate) {
    Run(0.3f);
    eng::Object* crayon = Chosen();
    palette->Changepen(static_cast<int>(Pens::Eraser));
    Run(0.4f);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(ButtonSizes(), (std::vector<Vec2>{kSmall, kSmall, kSmall, kSmall, kLarge}));
    EXPECT_EQ(canvas->Pen_Width, 20);
    // With no panel open there is no animator to wait for, which is why the next change takes
    // effect within the call, before any frame runs.
    EXPECT_EQ(palette->_ColorsAnimator.Get(), nullptr);
    EXPECT_EQ(Chosen(), crayon) << "the eraser category chooses no swatch";
    // Changepen alone leaves crayon and tool as they were; the tool changes through the swatch on
    // the eraser button, tested next.
    EXPECT_EQ(canvas->_CurrentUsedType, Kind::Crayon) << "nor changes the tool";

    palette->Changepen(static_cast<int>(Pens::brush));
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true, false})) << "no wait";
    EXPECT_EQ(Chosen(), palette->_BrushToFill[4]);
    EXPECT_EQ(canvas->_CurrentUsedType, Kind::Brush);
}

TEST_F(FreePaintingScene, TheEraserButtonIsTheEraserSwatch) {
    auto* eraser = palette->_Eraser_Button->Owner().GetComponent<F_Get_Colour>();
    ASSERT_NE(eraser, nullptr);
    // Calls the swatch directly, without Changepen, to show that the swatch by itself sets the
    // tool and the pen colour.
    eraser->OnPointerRelease();
    EXPECT_EQ(canvas->_CurrentUsedType, Kind::Eraser);
    const Colour32 e = Content::Art::EraserColour();
    EXPECT_EQ(canvas->Pen_Colour, (Colour32{e.r, e.g, e.b, 255}));
}

TEST_F(FreePaintingScene, BrushSizeButtonsSetTheRadiusUntilTheNextCategory) {
    const struct {
        eng::Button* button;
        int size;
    } cases[] = {{palette->_High_Brush_Sizer, 25},
                 {palette->_Low_Brush_Sizer, 15},
                 {palette->_Mid_Brush_Sizer, 20}};
    for (const auto& c : cases) {
        c.button->Click();
        EXPECT_EQ(canvas->Pen_Width, c.size);
        world.Frame(kDt);
        EXPECT_EQ(Selected(), c.button) << c.size;
    }
    // Moves the radius away from 20 first, so that the 20 found after the category change must
    // come from the category.
    palette->SetBrushSize(25);
    palette->Changepen(static_cast<int>(Pens::pattern));
    // Long enough for the crayon panel to leave and the switch to happen.
    Run(0.5f);
    EXPECT_EQ(canvas->Pen_Width, 20) << "the category's own radius";
    EXPECT_EQ(Chosen(), palette->_PatternToFill[5]);
    EXPECT_EQ(canvas->Pen_Colour, (Colour32{255, 255, 255, 255}));
}

TEST_F(FreePaintingScene, TheBackKeyPausesPaintingAndASecondPressResumesIt) {
    PressBack();
    EXPECT_TRUE(palette->Back_Panle->ActiveSelf());
    // Painting stops because the canvas component is disabled. The same stroke is made in both
    // halves, so only the panel's state explains the different outcome.
    EXPECT_FALSE(canvas->Enabled());
    Stroke(ScreenOf(200, 300), ScreenOf(500, 300), 8);
    EXPECT_EQ(PaintedPixels(), 0);

    PressBack();
    EXPECT_FALSE(palette->Back_Panle->ActiveSelf());
    EXPECT_TRUE(canvas->Enabled());
    Stroke(ScreenOf(200, 300), ScreenOf(500, 300), 8);
    EXPECT_GT(PaintedPixels(), 0);
}

TEST_F(FreePaintingScene, ResetBoardStartsACleanBoardAndLeaveGoesToTheMenu) {
    Stroke(ScreenOf(200, 300), ScreenOf(500, 300), 8);
    ASSERT_GT(PaintedPixels(), 0);
    const int painted = PaintedPixels();
    world.FindByName("ResetBoard")->GetComponent<eng::Button>()->Click();
    world.Frame(kDt);
    // A painted board asks first; the tick cleans it.
    ASSERT_NE(world.FindByName("ConfirmPanel"), nullptr);
    // Asking alone must not touch the picture: the pixel count is the same as before the click.
    EXPECT_EQ(PaintedPixels(), painted);
    world.FindByName("ConfirmYes")->GetComponent<eng::Button>()->Click();
    world.Frame(kDt);
    EXPECT_EQ(world.CurrentScene(), Content::kFreePaintingScene);
    world.Frame(kDt);
    // The tick reloads the scene, so the old pointers are replaced before the new board is read.
    Find();
    EXPECT_EQ(PaintedPixels(), 0);
    EXPECT_EQ(Chosen(), palette->_CrayonsToFill[1]);

    // The board is empty again, so leaving needs no confirmation and one frame is enough.
    world.FindByName("Leave")->GetComponent<eng::Button>()->Click();
    world.Frame(kDt);
    EXPECT_EQ(world.CurrentScene(), Content::kMenuScene);
}

TEST_F(FreePaintingScene, TheHintHandShowsOnTheFirstVisitOnly) {
    EXPECT_TRUE(palette->HintHand->ActiveSelf());
    EXPECT_TRUE(palette->FunPaint_Played);
    // The visit is stored in the preferences, where a missing entry reads as 0. The second load in
    // the same world finds the 1 and keeps the hand hidden.
    EXPECT_EQ(world.GetPrefs().GetInt("FunPaint_PlayedInt", 0), 1);
    world.LoadSceneNow(Content::kFreePaintingScene);
    world.Frame(kDt);
    // Looked up afresh because the cached palette belongs to the scene just replaced.
    EXPECT_FALSE(world.FindSingle<F_ColourObjManager>()->HintHand->ActiveSelf());
}

}  // namespace
}  // namespace Paint
