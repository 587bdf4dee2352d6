// Scene 3 as the game builds it: the palette's categories, brush sizes and back key, the hint
// hand of the first visit, and strokes through the real picture held against the plain
// reference canvas.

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
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/brush_painting/Fill_ColourObjManager.h"
#include "game/brush_painting/Fill_CurrentPikedColor.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/brush_painting/Fill_Get_Colour.h"
#include "game/brush_painting/Fill_LvlManager.h"
#include "tests/reference/ReferenceCanvas.h"

namespace Paint {
namespace {

using Pens = PaintUtility::Pens;
constexpr float kDt = 1.0f / 60;
// The category button in use is shown at kLarge and the others at kSmall.
constexpr Vec2 kSmall{150, 140}, kLarge{200, 200};

// Runs the whole scene in a World of its own: tests feed it input, advance it by frames and read
// the managers and the canvas afterwards.
class BrushPaintingScene : public ::testing::Test {
protected:
    void SetUp() override {
        Content::SetUpGame(world, {});
        world.LoadSceneNow(Content::kBrushPaintingScene);
        // One frame runs before the lookups, so tests begin with the scene as it stands after its
        // first frame.
        world.Frame(kDt);
        palette = world.FindSingle<Fill_ColourObjManager>();
        canvas = world.FindSingle<Fill_Drawable>();
        holder = world.FindSingle<Fill_CurrentPikedColor>();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // these three pointers unchecked.
        ASSERT_TRUE(palette && canvas && holder);
    }
    void Run(float seconds) {
        // Stopping half a frame early absorbs rounding in the added floats: 0.1 seconds is 6
        // frames, where a plain comparison might run a seventh.
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    void PressBack() {
        // Down and up get a frame each, so two calls in a row are two separate presses.
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    }
    eng::Object* Chosen() const { return holder->previousColor.Get(); }
    std::vector<bool> PanelsShown() const {
        // The order is crayons, pencils, brushes, patterns, and the expected lists in the tests
        // follow it.
        return {palette->_Crayons_Scrol->ActiveSelf(), palette->_Pencile_Scrol->ActiveSelf(),
                palette->_Brush_Scrol->ActiveSelf(), palette->_Pattern_Scrol->ActiveSelf()};
    }
    std::vector<Vec2> ButtonSizes() const {
        // Same order as the panels, with the eraser, which has no panel, last.
        return {palette->_Cryon_Button->Size(), palette->_Pencile_Button->Size(),
                palette->_Brush_Button->Size(), palette->_Pattern_Button->Size(),
                palette->_Eraser_Button->Size()};
    }
    eng::Selectable* Selected() const { return eng::Selectable::Selected(world); }

    // Screen points, a few pixels apart along a row, that all lie in one piece.
    std::vector<Vec2> PointsInOnePiece(int count) const {
        const eng::Camera& camera = *eng::Camera::Main(world);
        const auto mask = eng::LayerMask::Of(Content::kDrawingLayer);
        for (float y = 200; y < 600; y += 20) {
            // The run starts afresh on each row, so points from two rows are never joined.
            std::vector<Vec2> run;
            const eng::Collider2D* piece = nullptr;
            // Points are 6 pixels apart and the scan stops once there are enough: 8 points span 42
            // pixels, 12 span 66.
            for (float x = 150; x < 700 && static_cast<int>(run.size()) < count; x += 6) {
                const eng::Vec3 w = camera.ScreenToWorldPoint({x, y});
                const eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, {w.x, w.y}, mask);
                // The run grows while the same collider is hit. A different piece starts a new run
                // with this point as its first, and a miss leaves the run empty.
                if (hit && hit == piece) {
                    run.push_back({x, y});
                } else {
                    piece = hit;
                    run.clear();
                    if (hit) run.push_back({x, y});
                }
            }
            if (static_cast<int>(run.size()) == count) return run;
        }
        // This marks the test as failed without leaving the function, so the caller gets an empty
        // row back.
        ADD_FAILURE() << "no piece holds a row of " << count << " points";
        return {};
    }
    // A stroke along the points, the pointer hovering over the first before it presses.
    void Stroke(const std::vector<Vec2>& points) {
        // Needs at least one point. The hover gets its own frame, so the scene knows where the
        // pointer is before the press arrives.
        world.GetInput().PointerMove(points.front());
        world.Frame(kDt);
        world.GetInput().PointerDown(points.front());
        world.Frame(kDt);
        // One move a frame, so the canvas sees every point of the row instead of a jump to the
        // last.
        for (size_t i = 1; i < points.size(); ++i) {
            world.GetInput().PointerMove(points[i]);
            world.Frame(kDt);
        }
        world.GetInput().PointerUp(points.back());
        world.Frame(kDt);
    }
    int PaintedPixels() const {
        int painted = 0;
        // Any alpha above 0 counts as paint, so a canvas nobody has touched gives 0.
        for (const Colour32& p : canvas->drawable_texture->Pixels()) painted += p.a > 0;
        return painted;
    }

    // The canvas pixel under a screen point.
    Vec2 PixelOf(Vec2 screen) const {
        const eng::Vec3 w = eng::Camera::Main(world)->ScreenToWorldPoint(screen);
        const eng::Object& board = canvas->Owner();
        // The conversion is the reference's own and not the canvas's, so a mistake in the canvas's
        // conversion shows up as a difference instead of being repeated in the expected result.
        return PaintTest::ReferenceCanvas::WorldToPixelCoordinates(
            {w.x, w.y}, board.WorldMatrix().Inverse(), 1024, 1024,
            canvas->drawable_spriteRendere->WorldBounds().Size().x, board.LocalScale().x);
    }
    // What the plain canvas paints along the points with the current crayon and brush size.
    std::vector<Colour32> ReferenceStroke(const std::vector<Vec2>& points) const {
        // A new canvas for each call, so the result holds this stroke and no earlier paint.
        PaintTest::ReferenceCanvas reference(std::make_shared<eng::Texture>(1024, 1024), 1024);
        // The grain is fixed to the crayon's, so the comparison holds only while a crayon is
        // chosen. Width and colour are read from the scene's canvas at the time of the call.
        reference.CreatBGtex(Content::Art::CrayonGrain().get());
        Vec2 previous{0, 0};
        for (Vec2 screen : points) {
            reference.PenBrush(PixelOf(screen), previous, canvas->Pen_Width, canvas->Pen_Colour);
        }
        return reference.drawable_texture->GetPixels();
    }

    eng::World world;
    // Borrowed from the scene that SetUp loaded. A test that loads a scene again has to look its
    // objects up anew, as the hint hand test does.
    Fill_ColourObjManager* palette = nullptr;
    Fill_Drawable* canvas = nullptr;
    Fill_CurrentPikedColor* holder = nullptr;
};

TEST_F(BrushPaintingScene, StartsWithTheSecondCrayonAndTheMiddleBrushSize) {
    // Fatal on failure, since the lines below read index 1.
    ASSERT_GE(palette->_CrayonsToFill.size(), 2u);
    EXPECT_EQ(Chosen(), palette->_CrayonsToFill[1]);
    EXPECT_TRUE(palette->_CrayonsToFill[1]->GetComponent<Fill_Get_Colour>()->SelectedThis);
    const Colour32 crayon = Content::Art::CrayonPalette()[1].colour;
    // The palette gives red, green and blue; the pen has to be fully opaque whatever alpha the
    // palette entry holds.
    EXPECT_EQ(canvas->Pen_Colour, (Colour32{crayon.r, crayon.g, crayon.b, 255}));
    EXPECT_EQ(canvas->_CurrentUsedType, PaintUtility::ColourObjType::Crayon);
    EXPECT_EQ(canvas->_patternTexPixel, Content::Art::CrayonGrain()->GetPixels());
    EXPECT_EQ(canvas->Pen_Width, 20);
    EXPECT_EQ(Selected(), palette->_Mid_Brush_Sizer) << "from the first frame";
    EXPECT_EQ(palette->_Cryon_Button->Size(), kLarge);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(palette->_CrayonsToFill.size(), Content::Art::CrayonPalette().size());
}

TEST_F(BrushPaintingScene, TheBoardLinesUpThePaperTheCanvasAndThePicture) {
    eng::Object& board = canvas->Owner();
    auto* levels = world.FindSingle<Fill_LvlManager>();
    ASSERT_NE(levels->InstanciatedLvl, nullptr);
    // With no parent, the board's local scale is also its scale in the world, so it can be
    // compared directly with that of the stroke object.
    EXPECT_EQ(board.Parent(), nullptr);
    EXPECT_EQ(board.Position(), levels->_Stroke->Position());
    EXPECT_EQ(board.LocalScale(), levels->_Stroke->LocalScale());
    EXPECT_EQ(holder->BackgroundTex->Position(), board.Position());
    // Equal widths in the world mean that canvas and paper cover the same stretch of the board,
    // even if their textures were to differ in size.
    EXPECT_EQ(canvas->drawable_spriteRendere->WorldBounds().Size().x,
              canvas->_B_G_SpriteRendere->WorldBounds().Size().x);
    // The canvas's middle pixel sits under the picture's middle.
    const eng::Vec3 middle = levels->InstanciatedLvl->Position();
    // 512 is half of the canvas's 1024 pixels, in both directions.
    EXPECT_EQ(canvas->WorldToPixelCoordinates({middle.x, middle.y}), (Vec2{512, 512}));
}

TEST_F(BrushPaintingScene, APencilChangeWaitsForThePanelToLeaveThenSwitchesEverything) {
    Run(0.3f);  // the crayon panel has slid in and registered its animator
    eng::Animator* crayons = palette->_ColorsAnimator.Get();
    ASSERT_EQ(crayons, palette->_Crayons_Scrol->GetComponent<eng::Animator>());
    palette->Changepen(static_cast<int>(Pens::pencile));
    // The exit starts at once, but size, panel and swatch stay as they were until it has ended.
    EXPECT_TRUE(crayons->GetBool("isexiting"));
    Run(0.3f);
    EXPECT_EQ(canvas->Pen_Width, 20) << "still waiting";
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false}));
    // The wait is bracketed: 0.3 seconds after the change nothing has switched, and 0.4 seconds
    // after it everything has.
    Run(0.1f);
    EXPECT_FALSE(crayons->GetBool("isexiting"));
    EXPECT_EQ(canvas->Pen_Width, 8);
    EXPECT_EQ(ButtonSizes(), (std::vector<Vec2>{kSmall, kLarge, kSmall, kSmall, kSmall}));
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false, false}));
    // Pencils open on their third swatch, where the crayons began with their second.
    EXPECT_EQ(Chosen(), palette->_PencileToFill[2]);
    EXPECT_EQ(canvas->_CurrentUsedType, PaintUtility::ColourObjType::Pencile);
    // The selection left from the crayon has to go first. Then any size button selected after the
    // run would have been selected by the scene itself.
    eng::Selectable::ClearSelection(world);
    Run(0.1f);
    EXPECT_EQ(Selected(), nullptr) << "radius 8 matches no brush-size button";

    palette->Changepen(static_cast<int>(Pens::pencile));
    EXPECT_EQ(palette->RunningSequences(), 0) << "the category shown already";
}

TEST_F(BrushPaintingScene, TheEraserHidesThePanelsAndTheNextChangeIsImmediate) {
    // Lets the crayon panel register its animator, so that this first change has a panel to wait
    // for.
    Run(0.3f);
    eng::Object* crayon = Chosen();
    palette->Changepen(static_cast<int>(Pens::Eraser));
    // Long enough for the wait measured in the pencil test to be over.
    Run(0.4f);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(ButtonSizes(), (std::vector<Vec2>{kSmall, kSmall, kSmall, kSmall, kLarge}));
    EXPECT_EQ(canvas->Pen_Width, 20);
    // No panel is shown, so no animator is left to wait for. That is why the change to brushes
    // below takes effect without a frame being run.
    EXPECT_EQ(palette->_ColorsAnimator.Get(), nullptr);
    EXPECT_EQ(Chosen(), crayon) << "the eraser category chooses no swatch";

    palette->Changepen(static_cast<int>(Pens::brush));
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true, false})) << "no wait";
    EXPECT_EQ(Chosen(), palette->_BrushToFill[4]);
    EXPECT_EQ(canvas->_CurrentUsedType, PaintUtility::ColourObjType::Brush);
}

TEST_F(BrushPaintingScene, TheEraserButtonIsTheEraserSwatch) {
    auto* eraser = palette->_Eraser_Button->Owner().GetComponent<Fill_Get_Colour>();
    ASSERT_NE(eraser, nullptr);
    const float before = eraser->Owner().Position().x;
    // The release handler is called directly, so the checks below see what it does by itself, with
    // no frame in between.
    eraser->OnPointerRelease();
    EXPECT_EQ(canvas->_CurrentUsedType, PaintUtility::ColourObjType::Eraser);
    EXPECT_EQ(canvas->Pen_Colour, Content::Art::EraserColour());
    // The chosen swatch moves 0.6 to the left, and the crayon chosen before it has to give up its
    // mark.
    EXPECT_NEAR(eraser->Owner().Position().x, before - 0.6f, 1e-5f);
    EXPECT_FALSE(palette->_CrayonsToFill[1]->GetComponent<Fill_Get_Colour>()->SelectedThis);
}

TEST_F(BrushPaintingScene, BrushSizeButtonsSetTheRadiusAndShowTheChosenOne) {
    // The scene starts at 20, so the middle button comes last: clicked first, it would leave the
    // radius as it was and prove nothing.
    const struct {
        eng::Button* button;
        int size;
    } cases[] = {{palette->_High_Brush_Sizer, 25},
                 {palette->_Low_Brush_Sizer, 15},
                 {palette->_Mid_Brush_Sizer, 20}};
    for (const auto& c : cases) {
        c.button->Click();
        EXPECT_EQ(canvas->Pen_Width, c.size);
        // The selection is checked after a frame, while the radius above must change in the click
        // itself.
        world.Frame(kDt);
        EXPECT_EQ(Selected(), c.button) << c.size;
    }
}

TEST_F(BrushPaintingScene, TheBackKeyPausesPaintingAndASecondPressResumesIt) {
    // The row is found before the pause, while the picture is on show. The same points are used
    // paused and resumed, so the count of 0 comes from the pause and not from a stroke that
    // missed.
    const std::vector<Vec2> points = PointsInOnePiece(8);
    auto* levels = world.FindSingle<Fill_LvlManager>();
    PressBack();
    // The palette and the level manager have a back panel each, and the two must open and close
    // together.
    EXPECT_TRUE(palette->Back_Panle->ActiveSelf());
    EXPECT_TRUE(levels->_Back_Panel->ActiveSelf());
    EXPECT_FALSE(levels->_Stroke->ActiveSelf());
    EXPECT_FALSE(canvas->Enabled());
    Stroke(points);
    EXPECT_EQ(PaintedPixels(), 0);

    PressBack();
    EXPECT_FALSE(palette->Back_Panle->ActiveSelf());
    EXPECT_FALSE(levels->_Back_Panel->ActiveSelf());
    EXPECT_TRUE(levels->_Stroke->ActiveSelf());
    EXPECT_TRUE(canvas->Enabled());
    Stroke(points);
    EXPECT_GT(PaintedPixels(), 0);
}

TEST_F(BrushPaintingScene, ContinueOnTheBackPanelResumesAndKeepsBothPanelsInStep) {
    auto* levels = world.FindSingle<Fill_LvlManager>();
    PressBack();
    eng::Object* carryOn = world.FindByName("Continue");
    ASSERT_NE(carryOn, nullptr);
    // Closes the panels by way of the button, where the test above used the key.
    carryOn->GetComponent<eng::Button>()->Click();
    EXPECT_FALSE(palette->Back_Panle->ActiveSelf());
    EXPECT_FALSE(levels->_Back_Panel->ActiveSelf());
    EXPECT_TRUE(levels->_Stroke->ActiveSelf());
    EXPECT_TRUE(canvas->Enabled());
    // One press must open both panels again. If either manager still took its panel for open after
    // Continue, this press would close one and open the other.
    PressBack();
    EXPECT_TRUE(palette->Back_Panle->ActiveSelf());
    EXPECT_TRUE(levels->_Back_Panel->ActiveSelf());
    EXPECT_FALSE(canvas->Enabled());
}

TEST_F(BrushPaintingScene, TheHintHandShowsOnTheFirstVisitOnly) {
    EXPECT_TRUE(palette->HintHand->ActiveSelf());
    EXPECT_TRUE(palette->ColurPaint_Played);
    // The visit is recorded in the world's preferences, which outlast the scene, so the second
    // load finds it.
    EXPECT_EQ(world.GetPrefs().GetInt(Fill_ColourObjManager::kPlayedPref, 0), 1);
    world.LoadSceneNow(Content::kBrushPaintingScene);
    world.Frame(kDt);
    // Looked up again, because the palette found in SetUp belongs to the scene that was replaced.
    EXPECT_FALSE(world.FindSingle<Fill_ColourObjManager>()->HintHand->ActiveSelf());
}

TEST_F(BrushPaintingScene, AStrokeThroughThePicturePaintsWhatThePlainCanvasPaints) {
    const std::vector<Vec2> points = PointsInOnePiece(12);
    ASSERT_FALSE(points.empty());
    palette->SetBrushSize(25);  // wide enough to reach past the piece's border
    Stroke(points);
    // Makes sure there is a real stroke to compare: two blank canvases would be equal too.
    EXPECT_GT(PaintedPixels(), 1000);
    // The reference is given points, width and colour and knows nothing of pieces, so equality
    // pixel for pixel shows that the stroke is not cut at the piece's border.
    EXPECT_TRUE(canvas->drawable_texture->GetPixels() == ReferenceStroke(points));
}

TEST_F(BrushPaintingScene, APressAndItsFirstMoveInOneFramePaintFromWhereTheFingerLanded) {
    const std::vector<Vec2> points = PointsInOnePiece(12);
    ASSERT_FALSE(points.empty());
    // A quick finger: it lands and moves about 60 pixels before the frame begins.
    world.GetInput().PointerDown(points.front());
    world.GetInput().PointerMove(points.back());
    world.Frame(kDt);
    world.GetInput().PointerUp(points.back());
    world.Frame(kDt);
    // Two points are enough for the reference: the frame has to paint the line from the landing
    // point to where the finger got to.
    EXPECT_TRUE(canvas->drawable_texture->GetPixels() ==
                ReferenceStroke({points.front(), points.back()}));
    // Checks the landing pixel by itself, so a failure says plainly that the start of the stroke
    // was lost.
    const Vec2 landed = PixelOf(points.front());
    EXPECT_GT(
        canvas->drawable_texture->GetPixel(static_cast<int>(landed.x), static_cast<int>(landed.y))
            .a,
        0)
        << "nothing painted where the finger landed";
}

TEST_F(BrushPaintingScene, APressOffThePictureThatMovesOntoItInOneFramePaintsNothing) {
    // One point to arrive at and one to move to while already on the picture.
    const std::vector<Vec2> points = PointsInOnePiece(2);
    ASSERT_FALSE(points.empty());
    world.GetInput().PointerDown({5, 5});  // the corner of the screen, off the picture
    world.GetInput().PointerMove(points.front());
    world.Frame(kDt);
    // A second move, now wholly on the picture, must not paint either: where the press began
    // decides for the whole stroke.
    world.GetInput().PointerMove(points.back());
    world.Frame(kDt);
    world.GetInput().PointerUp(points.back());
    world.Frame(kDt);
    EXPECT_EQ(PaintedPixels(), 0);
}

}  // namespace
}  // namespace Paint
