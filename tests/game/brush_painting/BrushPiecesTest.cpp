// The brush-painting pieces, canvas and current tool together in a small headless scene: a
// camera at the origin (72 screen pixels per world unit), the 1024 x 1024 canvas centred on
// it at scale 1 (canvas pixel = 512 + 100 x world), and one picture of two square pieces side
// by side, A over world x -3..-1 and B over -1..1, both for y -1..1.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerRouter.h"
#include "game/brush_painting/Fill_CurrentPikedColor.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/brush_painting/Fill_LvlManager.h"
#include "game/brush_painting/Fill_SetAsTarget.h"
#include "game/shell/NeverDestroyData.h"
#include "tests/support/TempFolder.h"

namespace Paint {
namespace {

using Kind = PaintUtility::ColourObjType;
constexpr float kDt = 1.0f / 60;
constexpr int kDrawingLayer = 8;
// Half grey at half alpha makes the tint visible: a pen of (255, 128, 0, 255) multiplied by
// 128/255 gives (128, 64, 0, 128).
constexpr Colour32 kCrayonGrain{128, 128, 128, 128};
constexpr Colour32 kPatternPixel{10, 200, 30, 77};

// Only the collider's points are shifted by left; the object itself is not moved. The layer has to
// be the one in the canvas's Drawing_Layers.
eng::Object& MakeSquarePiece(eng::Object& root, const char* name, float left) {
    eng::Object& piece = root.GetWorld().CreateObject(name, &root);
    piece.SetLayer(kDrawingLayer);
    piece.AddComponent<eng::PolygonCollider2D>(
        std::vector<std::vector<Vec2>>{{{left, -1}, {left + 2, -1}, {left + 2, 1}, {left, 1}}});
    piece.AddComponent<Fill_SetAsTarget>();
    return piece;
}

// A plain struct, so that a test can also make several scenes of its own. The component pointers
// are null until Open has loaded the scene through Build.
struct PieceScene {
    void Open(int levels = 1, int levelNo = 0) {
        // Screen relies on this window size, its centre being 640, 360: world (-2, 0) becomes
        // screen (496, 360).
        eng::Compositor::Install(world, 1280, 720);
        eng::PointerRouter::Install(world);
        // The level files stay empty because the importer below takes nothing but the file's stem.
        for (int i = 0; i < levels; ++i) {
            folder.Write(
                std::string(Fill_LvlManager::kResourcePath) + "/level" + std::to_string(i) + ".svg",
                "");
        }
        auto resources = std::make_shared<eng::Resources>(folder.Path());
        // Stands in for real picture loading: level0.svg becomes a template named "level0" that
        // builds pieces A and B, whatever the file holds.
        resources->RegisterImporter(Fill_LvlManager::kResourcePath, [](const auto& file) {
            return std::make_shared<eng::ObjectTemplate>(
                eng::ObjectTemplate{file.stem().string(), [](eng::Object& root) {
                                        MakeSquarePiece(root, "A", -3);
                                        MakeSquarePiece(root, "B", -1);
                                    }});
        });
        world.SetService(resources);
        // The builder captures this and fills the member pointers, so the struct must stay at its
        // address while the world can still load the scene.
        world.RegisterScene(Fill_LvlManager::kScene, "brush", [this](eng::World& w) { Build(w); });
        // The level number has to be in place before the scene loads, and its object has to
        // survive that load, for the level manager to pick it up.
        eng::Object& data = world.CreateObject("Data");
        data.AddComponent<NeverDestroyData>().Lvl_No = levelNo;
        world.KeepAcrossLoads(data);
        world.LoadSceneNow(Fill_LvlManager::kScene);
        // By the end of this frame the picture is instantiated and the boards are out of their
        // parent, which tests read straight after Open.
        world.Frame(kDt);
    }

    // Objects are created and their fields wired between BeginBuild and EndBuild, so the
    // references between components are complete when the build ends.
    void Build(eng::World& w) {
        w.BeginBuild();
        w.CreateObject("Main Camera").AddComponent<eng::Camera>();
        w.FindByName("Main Camera")->SetLocalPosition({0, 0, -10});
        eng::Object& board = w.CreateObject("GameBoard");
        eng::Object& background = w.CreateObject("BackGroundTex", &board);
        // 16 pixels at 16 / 10.24 pixels per unit make the paper 10.24 units wide, the same as the
        // canvas with 1024 pixels at 100 per unit.
        paper = &background.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
            std::make_shared<eng::Texture>(16, 16, Colour32{255, 255, 255, 255}), {0.5f, 0.5f},
            16 / 10.24f));
        eng::Object& drawingBoard = w.CreateObject("Fill_DrawingBoard", &board);
        // This renderer starts without a sprite; the canvas is expected to put its own blank one
        // there.
        auto& renderer = drawingBoard.AddComponent<eng::SpriteRenderer>();
        canvas = &drawingBoard.AddComponent<Fill_Drawable>();
        canvas->drawable_spriteRendere = &renderer;
        canvas->_B_G_SpriteRendere = paper;
        canvas->Drawing_Layers = eng::LayerMask::Of(kDrawingLayer);

        holder = &w.CreateObject("Holder").AddComponent<Fill_CurrentPikedColor>();
        // Tool textures must match the canvas's 1024 x 1024 pixels, or the pick is refused with a
        // warning and the old pixels stay.
        holder->_CryonColourTex = std::make_shared<eng::Texture>(1024, 1024, kCrayonGrain);
        holder->_PencilColourTex = std::make_shared<eng::Texture>(1024, 1024);
        levels = &w.CreateObject("Levels").AddComponent<Fill_LvlManager>();
        levels->_Stroke = &board;
        w.EndBuild();
    }

    // Pointer input at a world point, one frame each.
    static Vec2 Screen(Vec2 world) { return {640 + 72 * world.x, 360 + 72 * world.y}; }
    void Move(Vec2 p) {
        world.GetInput().PointerMove(Screen(p));
        world.Frame(kDt);
    }
    // Presses without hovering first. Tests call Move to the same point beforehand unless they
    // want the pointer to jump within one frame.
    void Down(Vec2 p) {
        world.GetInput().PointerDown(Screen(p));
        world.Frame(kDt);
    }
    void Up(Vec2 p) {
        world.GetInput().PointerUp(Screen(p));
        world.Frame(kDt);
    }

    // Rounds instead of truncating, since a float product may fall just short of a whole pixel.
    // World (-2.8, -0.4) gives (232, 472).
    static Vec2 PixelAt(Vec2 world) {
        return {std::nearbyint(512 + 100 * world.x), std::nearbyint(512 + 100 * world.y)};
    }
    Colour32 CanvasAt(Vec2 world) const {
        const Vec2 p = PixelAt(world);
        return canvas->drawable_texture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Painted pixels in a world-space box.
    int PaintedIn(Vec2 min, Vec2 max) const {
        // Both ends of the box are included. The corners at -5.1 and 5.1 used for the whole canvas
        // become pixels 2 and 1022, which stays inside the texture.
        const Vec2 lo = PixelAt(min), hi = PixelAt(max);
        int painted = 0;
        for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y) {
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
                painted += canvas->drawable_texture->GetPixel(x, y).a > 0;
            }
        }
        return painted;
    }
    // Searches the direct children of the instantiated picture, so it needs a loaded level; gives
    // null when no piece has the name.
    eng::Object* Piece(const char* name) const {
        for (eng::Object* piece : levels->InstanciatedLvl->Children()) {
            if (piece->Name() == name) return piece;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the world goes before the log capture and the
    // folder its resources were opened on.
    testsupport::TempFolder folder;
    eng::LogCapture log;
    eng::World world;
    Fill_Drawable* canvas = nullptr;
    Fill_CurrentPikedColor* holder = nullptr;
    Fill_LvlManager* levels = nullptr;
    eng::SpriteRenderer* paper = nullptr;
};

class BrushPieces : public ::testing::Test, public PieceScene {};

TEST_F(BrushPieces, TheCanvasIsABlank1024SquareSpriteShownOnTheBoard) {
    Open();
    const eng::Sprite& shown = *canvas->drawable_spriteRendere->sprite;
    EXPECT_EQ(shown.texture, canvas->drawable_texture);
    EXPECT_EQ(shown.rect, (eng::RectInt{0, 0, 1024, 1024}));
    EXPECT_EQ(shown.pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(shown.pixelsPerUnit, 100);
    EXPECT_EQ(canvas->_TotalPixel_Color.size(), 1024u * 1024u);
    EXPECT_EQ(PaintedIn({-5.1f, -5.1f}, {5.1f, 5.1f}), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty log
    // in a passing run.
    EXPECT_EQ(log.Warnings(), 0) << log.Lines().front();
}

TEST_F(BrushPieces, APressThatBeginsOffEveryPiecePaintsNothingEvenOverAPiece) {
    Open();
    holder->_PickedColour({1, 0, 0, 1}, Kind::Brush, nullptr);
    // x = 4 is beyond B's right edge at 1, so the press starts over no piece, while the moves that
    // follow are all inside A.
    Move({4, 0});
    Down({4, 0});
    EXPECT_TRUE(canvas->no_drawing_on_current_drag);
    for (Vec2 p : {Vec2{-2, 0}, Vec2{-2.2f, 0.3f}, Vec2{-2.5f, -0.4f}}) Move(p);
    Up({-2.5f, -0.4f});
    EXPECT_EQ(PaintedIn({-5.1f, -5.1f}, {5.1f, 5.1f}), 0);
    EXPECT_FALSE(canvas->no_drawing_on_current_drag) << "the block ends with the press";
}

TEST_F(BrushPieces, ComingBackIntoThePressedPieceResumesWithASingleStamp) {
    Open();
    holder->_PickedColour({1, 0, 0, 1}, Kind::Brush, nullptr);
    canvas->Pen_Width = 5;
    Move({-2.8f, -0.8f});
    Down({-2.8f, -0.8f});
    Move({-2.8f, -0.4f});
    EXPECT_EQ(canvas->previous_drag_position, PixelAt({-2.8f, -0.4f}));
    // This pixel is 20 away from both stamps, too far for a pen of width 5, so only a connecting
    // line can have painted it.
    EXPECT_EQ(CanvasAt({-2.8f, -0.6f}), (Colour32{255, 0, 0, 255})) << "a line joins the stamps";

    Move({-2.8f, 1.5f});  // out of A, over no piece
    EXPECT_TRUE(canvas->no_drawing_on_current_drag);
    // (0, 0) stands for "no previous stamp"; without this reset the next stamp would be joined to
    // the last one before the exit.
    EXPECT_EQ(canvas->previous_drag_position, (Vec2{0, 0}));
    Move({-1.2f, 0.8f});  // back into A
    EXPECT_FALSE(canvas->no_drawing_on_current_drag);
    EXPECT_EQ(canvas->LastBrushCall().stamps, 1);
    EXPECT_EQ(CanvasAt({-1.2f, 0.8f}), (Colour32{255, 0, 0, 255}));
    // The point is the middle of the straight line from the last stamp at (-2.8, -0.4) to the
    // re-entry at (-1.2, 0.8), so a joining line would have crossed it.
    EXPECT_EQ(CanvasAt({-2.0f, 0.2f}).a, 0) << "nothing joins the exit to the way back in";
    Up({-1.2f, 0.8f});
}

// A stroke going back over its own paint writes nothing again and shows nothing new; a new
// colour, a wipe or an undo makes the same strokes paint again.
TEST_F(BrushPieces, GoingOverItsOwnPaintWritesNothingUntilThePenOrThePixelsChange) {
    Open();
    holder->_PickedColour({1, 0, 0, 1}, Kind::Brush, nullptr);
    canvas->Pen_Width = 5;
    auto stroke = [&] {
        Move({-2.8f, -0.5f});
        Down({-2.8f, -0.5f});
        Move({-2.4f, -0.5f});
        // Taken before the release, so the figures belong to the drag from -2.8 to -2.4.
        const auto call = canvas->LastBrushCall();
        Up({-2.4f, -0.5f});
        return call;
    };
    const auto first = stroke();
    EXPECT_GT(first.pixelsWritten, 0);
    EXPECT_FALSE(first.changed.Empty());
    const auto again = stroke();
    EXPECT_EQ(again.pixelsWritten, 0);
    EXPECT_TRUE(again.changed.Empty());
    EXPECT_EQ(CanvasAt({-2.6f, -0.5f}), (Colour32{255, 0, 0, 255}));

    // Set on the canvas directly, without a pick, so the colour alone is what makes the same
    // stroke write again.
    canvas->Pen_Colour = {0, 0, 255, 255};
    EXPECT_GT(stroke().pixelsWritten, 0) << "a new colour";
    EXPECT_EQ(CanvasAt({-2.6f, -0.5f}), (Colour32{0, 0, 255, 255}));
    canvas->ResetCanvas();
    EXPECT_EQ(CanvasAt({-2.6f, -0.5f}).a, 0);
    const auto afterWipe = stroke();
    EXPECT_GT(afterWipe.pixelsWritten, 0) << "after a wipe";
    // On a wiped canvas the same path touches as many pixels as it did the first time, whatever
    // the colour.
    EXPECT_EQ(afterWipe.pixelsWritten, first.pixelsWritten);
    EXPECT_EQ(CanvasAt({-2.6f, -0.5f}), (Colour32{0, 0, 255, 255}));
}

TEST_F(BrushPieces, APressThatLandsStraightOnAPieceFromAnotherPaintsAtOnce) {
    Open();
    holder->_PickedColour({1, 0, 0, 1}, Kind::Brush, nullptr);
    Move({0, 0});   // hovering over B
    Down({-2, 0});  // the press lands on A in one jump: B is left, A pressed, then entered
    // Leaving B in the same frame must not leave the block on, or this press would paint no stamp.
    EXPECT_FALSE(canvas->no_drawing_on_current_drag);
    EXPECT_EQ(CanvasAt({-2, 0}), (Colour32{255, 0, 0, 255}));
    Up({-2, 0});
}

TEST_F(BrushPieces, DraggingIntoTheNeighbouringPieceStaysOff) {
    Open();
    holder->_PickedColour({1, 0, 0, 1}, Kind::Brush, nullptr);
    canvas->Pen_Width = 5;
    Move({-2.5f, 0});
    Down({-2.5f, 0});
    Move({-1.5f, 0});
    for (Vec2 p : {Vec2{0, 0}, Vec2{0.5f, 0.3f}, Vec2{-0.5f, -0.5f}}) {
        Move(p);
        // Checked at each stop, since the block has to hold while the pointer wanders inside B,
        // not just when it enters.
        EXPECT_TRUE(canvas->no_drawing_on_current_drag);
    }
    // The two boxes end at pixel 402 and start at 422, leaving out the shared edge at 412.
    EXPECT_EQ(PaintedIn({-0.9f, -1}, {1, 1}), 0) << "B stays blank";
    EXPECT_GT(PaintedIn({-3, -1}, {-1.1f, 1}), 0);
    Up({-0.5f, -0.5f});
}

TEST_F(BrushPieces, ReleasingAnywhereClearsThePressedPieceAndThePreviousStamp) {
    Open();
    Move({-2, 0});
    Down({-2, 0});
    Move({-2.2f, 0.2f});
    EXPECT_EQ(levels->SelectedPice.Get(), Piece("A"));
    EXPECT_TRUE(Piece("A")->GetComponent<Fill_SetAsTarget>()->_This_Selected);
    EXPECT_NE(canvas->previous_drag_position, (Vec2{0, 0}));
    // The release happens over no piece, so clearing the selection cannot depend on A being under
    // the pointer.
    Move({3, 3});
    Up({3, 3});
    EXPECT_EQ(levels->SelectedPice.Get(), nullptr);
    EXPECT_EQ(canvas->previous_drag_position, (Vec2{0, 0}));
    EXPECT_FALSE(Piece("A")->GetComponent<Fill_SetAsTarget>()->_This_Selected);
}

TEST_F(BrushPieces, EachPickSetsUpTheCanvasByItsToolKind) {
    const auto pattern = std::make_shared<eng::Texture>(1024, 1024, kPatternPixel);
    struct Pick {
        ColourF colour;
        Kind kind;
        eng::TexturePtr texture;
    };
    const ColourF unchanged{1, 1, 1, 1};  // the paper's own colour
    // picked is what the holder records, pen and canvasKind what reaches the canvas. The rows show
    // that a brush pen is made opaque, a pattern uses a white pen so its pixels come out
    // unchanged, a crayon tints the paper, and glitter is recorded by the holder while the canvas
    // keeps the earlier brush.
    const struct {
        const char* name;
        std::vector<Pick> before;
        Pick pick;
        Colour32 picked, pen;
        ColourF background;
        Kind canvasKind;
        Colour32 toolPixel, painted;
    } cases[] = {
        {"crayon",
         {},
         {{1, 0.5f, 0, 1}, Kind::Crayon, nullptr},
         {255, 128, 0, 255},
         {255, 128, 0, 255},
         {1, 0.5f, 0, 1},
         Kind::Crayon,
         kCrayonGrain,
         {128, 64, 0, 128}},
        {"brush of alpha 0",
         {},
         {{0.2f, 0.4f, 0.6f, 0}, Kind::Brush, nullptr},
         {51, 102, 153, 0},
         {51, 102, 153, 255},
         unchanged,
         Kind::Brush,
         {},
         {51, 102, 153, 255}},
        {"pattern",
         {},
         {{0.2f, 0.2f, 0.2f, 1}, Kind::Pattern, pattern},
         {51, 51, 51, 255},
         {255, 255, 255, 255},
         unchanged,
         Kind::Pattern,
         kPatternPixel,
         kPatternPixel},
        {"brush after a pattern",
         {{{0.3f, 0.3f, 0.3f, 1}, Kind::Pattern, pattern}},
         {{0, 0, 1, 1}, Kind::Eraser, nullptr},
         {0, 0, 255, 255},
         {0, 0, 255, 255},
         unchanged,
         Kind::Eraser,
         kPatternPixel,
         {0, 0, 255, 255}},
        {"glitter after a brush",
         {{{0.2f, 0.4f, 0.6f, 1}, Kind::Brush, nullptr}},
         {{1, 0, 0, 1}, Kind::Glitter, nullptr},
         {255, 0, 0, 255},
         {51, 102, 153, 255},
         unchanged,
         Kind::Brush,
         {},
         {51, 102, 153, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per row, because picks leave state behind; only the row's own before list
        // may carry over.
        PieceScene f;
        f.Open();
        for (const Pick& p : c.before) f.holder->_PickedColour(p.colour, p.kind, p.texture);
        f.holder->_PickedColour(c.pick.colour, c.pick.kind, c.pick.texture);
        EXPECT_EQ(f.holder->_CurrentPickedcolor, c.picked);
        EXPECT_EQ(f.holder->_ColorObjType, c.pick.kind);
        EXPECT_EQ(f.canvas->Pen_Colour, c.pen);
        EXPECT_EQ(f.paper->material()->color, c.background);
        EXPECT_EQ(f.canvas->_CurrentUsedType, c.canvasKind);
        // A toolPixel of alpha 0 means the row makes no claim about tool pixels. The textures are
        // one flat colour, so any index would do.
        if (c.toolPixel.a > 0) {
            ASSERT_EQ(f.canvas->_patternTexPixel.size(), 1024u * 1024u);
            EXPECT_EQ(f.canvas->_patternTexPixel[5000], c.toolPixel);
        }
        f.Move({-2, 0});
        f.Down({-2, 0});
        f.Up({-2, 0});
        EXPECT_EQ(f.CanvasAt({-2, 0}), c.painted);
    }
}

TEST_F(BrushPieces, AMissingGrainIsNamedAndThePreviousPixelsStay) {
    Open();
    holder->_PickedColour({1, 0, 0, 1}, Kind::Crayon, nullptr);
    // A quarter of the canvas's pixels, so this grain cannot be used; its name has to appear in
    // the warning.
    holder->_PencilColourTex = std::make_shared<eng::Texture>(512, 512);
    holder->_PencilColourTex->SetName("tiny pencil");
    holder->_PickedColour({0, 1, 0, 1}, Kind::Pencile, nullptr);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("tiny pencil"));
    EXPECT_EQ(canvas->_patternTexPixel[0], kCrayonGrain);
    // The kind still switches to the pencil although the crayon's pixels remain loaded.
    EXPECT_EQ(canvas->_CurrentUsedType, Kind::Pencile);
}

TEST_F(BrushPieces, AfterSelectTargetStrokesGoIntoThatSpriteWithItsOwnRowWidth) {
    Open();
    holder->_PickedColour({1, 0, 0, 1}, Kind::Brush, nullptr);
    auto other = std::make_shared<eng::Texture>(64, 32);
    auto& renderer = world.CreateObject("Other").AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(other, {0.5f, 0.5f}, 100));
    canvas->SelectTarget(&renderer);
    EXPECT_EQ(canvas->drawable_texture, other);
    canvas->MarkPixelToChange(63, 3, {1, 0, 0, 1});  // the row's last pixel, at its row width
    // With rows of 64, index 3 * 64 + 64 = 256 is pixel (0, 4), so an unchecked mark would wrap
    // onto the next row; that pixel is tested below.
    canvas->MarkPixelToChange(64, 3, {1, 0, 0, 1});  // one past the row's end: nothing
    canvas->ApplyMarkedPixelChanges();
    EXPECT_EQ(other->GetPixel(63, 3), (Colour32{255, 0, 0, 255}));
    EXPECT_EQ(other->GetPixel(0, 4), (Colour32{0, 0, 0, 0}));
    EXPECT_EQ(canvas->LastBrushCall().pixelsWritten, 1);
}

TEST_F(BrushPieces, ALevelNumberOutsideTheListShowsTheFirstWithOneWarning) {
    // Two levels give the valid numbers 0 and 1. The 7 must be replaced by 0 in _Lvl_No too, and
    // the warning names the number that was asked for.
    Open(2, 7);
    ASSERT_NE(levels->InstanciatedLvl, nullptr);
    EXPECT_EQ(levels->InstanciatedLvl->Name(), "level0");
    EXPECT_EQ(levels->_Lvl_No, 0);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("7"));
}

TEST_F(BrushPieces, TheCurrentToolTakesThePaperAndTheBoardOutOfTheirParent) {
    Open();
    // Build leaves both of these fields unset and creates the two objects under GameBoard, so
    // finding and detaching them is the components' own work.
    EXPECT_EQ(holder->BackgroundTex, &paper->Owner());
    EXPECT_EQ(holder->Fill_DrawingBoard, &canvas->Owner());
    EXPECT_EQ(paper->Owner().Parent(), nullptr);
    EXPECT_EQ(canvas->Owner().Parent(), nullptr);
}

}  // namespace
}  // namespace Paint
