#include <memory>
#include <string>
#include <vector>

#include "content/art/Grains.h"
#include "content/art/PaletteColours.h"
#include "content/art/Patterns.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"
#include "content/pictures/Layers.h"
#include "content/scenes/ConfirmPanel.h"
#include "content/scenes/KeepButton.h"
#include "content/scenes/PaintingPalette.h"
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"
#include "content/scenes/UndoControls.h"
#include "content/scenes/ZoomBoard.h"
#include "content/shaders/BrushPaperShader.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/brush_painting/Fill_AnimeMidiator.h"
#include "game/brush_painting/Fill_ColourObjManager.h"
#include "game/brush_painting/Fill_CurrentPikedColor.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/brush_painting/Fill_Get_Colour.h"
#include "game/brush_painting/Fill_LvlManager.h"

namespace Content {
namespace {

using eng::Vec2;
using Kind = Paint::PaintUtility::ColourObjType;

// The picture sits where tap colouring has it, sized to the paper inside the frame.
constexpr eng::Vec3 kBoardAt{-3.0f, -0.3f, 0};
constexpr float kPaperSize = 8.0f;  // world units inside the frame
constexpr float kBoardScale = kPaperSize / 10.24f;
constexpr float kFrameSize = 9.4f;
constexpr int kPaperSortingOrder = -40;
constexpr int kFrameSortingOrder = -50;

void BuildFrame(eng::World& world) {
    eng::Object& frame = world.CreateObject("Frame");
    frame.SetLocalPosition(kBoardAt);
    auto& renderer = frame.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
        Art::PanelBackground(460, 460, {255, 214, 102, 255}), {0.5f, 0.5f}, 460 / kFrameSize));
    renderer.sortingOrder = kFrameSortingOrder;
}

// The board holds the paper and the canvas (the current tool takes both out of it at start,
// keeping their placement) and then the picture, so all three line up exactly.
eng::Object& BuildBoard(eng::World& world) {
    eng::Object& board = world.CreateObject("GameBoard");
    board.SetLocalPosition(kBoardAt);
    board.SetLocalScale({kBoardScale, kBoardScale, 1});

    RegisterBrushPaperShader();
    auto white = std::make_shared<eng::Texture>(16, 16, eng::Colour32{255, 255, 255, 255});
    eng::Object& paper = world.CreateObject(Paint::Fill_CurrentPikedColor::kBackgroundName, &board);
    auto& paperRenderer = paper.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(white, {0.5f, 0.5f}, 16 / 10.24f));
    paperRenderer.sortingOrder = kPaperSortingOrder;
    paperRenderer.sharedMaterial = std::make_shared<eng::Material>(kBrushPaperShader);
    paperRenderer.sharedMaterial->name = "BrushPaper";

    eng::Object& drawingBoard =
        world.CreateObject(Paint::Fill_CurrentPikedColor::kDrawingBoardName, &board);
    auto& canvasRenderer = drawingBoard.AddComponent<eng::SpriteRenderer>();
    canvasRenderer.sortingOrder = kCanvasSortingOrder;
    auto& drawable = drawingBoard.AddComponent<Paint::Fill_Drawable>();
    drawable.drawable_spriteRendere = &canvasRenderer;
    drawable._B_G_SpriteRendere = &paperRenderer;
    drawable.Drawing_Layers = eng::LayerMask::Of(kDrawingLayer);
    return board;
}

}  // namespace

void BuildBrushPaintingScene(eng::World& world) {
    world.BeginBuild();
    Ui::MakeCamera(world);
    PalettePanels::BuildBackdrop(world);
    BuildFrame(world);

    auto& holder =
        world.CreateObject("Fill_CurrentPikedColor").AddComponent<Paint::Fill_CurrentPikedColor>();
    holder._CryonColourTex = Art::CrayonGrain();
    holder._PencilColourTex = Art::PencilGrain();

    eng::Object& board = BuildBoard(world);
    // The paper and the canvas leave the board at start; all three zoom together.
    BuildZoomBoard(world,
                   {&board, world.FindByName(Paint::Fill_CurrentPikedColor::kBackgroundName),
                    world.FindByName(Paint::Fill_CurrentPikedColor::kDrawingBoardName)},
                   {kBoardAt.x, kBoardAt.y}, kPaperSize);
    eng::Object& canvas = Ui::MakeCanvas(world);
    auto& palette =
        world.CreateObject("Fill_ColourObjManager").AddComponent<Paint::Fill_ColourObjManager>();
    auto& levels = world.CreateObject("Fill_LvlManager").AddComponent<Paint::Fill_LvlManager>();
    levels._Stroke = &board;

    PaintingPalette::BuildSwatchPanels<Paint::Fill_ColourObjManager, Paint::Fill_Get_Colour,
                                       Paint::Fill_AnimeMidiator>(canvas, palette);
    PaintingPalette::BuildCategoryButtons<Paint::Fill_ColourObjManager, Paint::Fill_Get_Colour>(
        canvas, palette);
    PaintingPalette::BuildBrushSizeButtons(canvas, palette);
    palette.HintHand = &PalettePanels::BuildHintHand(canvas, {-190, -70});
    const PalettePanels::LevelButtons levelButtons = PalettePanels::BuildLevelButtons(
        canvas, [&levels] { levels.Leave(); }, [&levels] { levels.Retry(); },
        [&levels] { levels.NextButton(); });
    // The left column is full (Home, Retry, the brush sizes, Next) and the keep star sits
    // beside the speaker: the bottom right corner, under the eraser.
    BuildUndoButton(canvas, {590, -310});

    BuildKeepButton(canvas, "Frame");
    // The palette's back panel keeps the palette out of reach while the game is paused; the
    // level's back panel, drawn over it, says so. The back key flips both together.
    eng::Object& paletteBack = Ui::MakeRect(canvas, "PaletteBackPanel", {0, 0}, {1280, 720});
    paletteBack.AddComponent<eng::BoxCollider2D>(Vec2{1280, 720});
    paletteBack.SetActive(false);
    palette.Back_Panle = &paletteBack;
    eng::Object& back = PalettePanels::BuildBackPanel(
        canvas, "BackPanel",
        [&levels, &palette] {
            if (levels._Back_Panel) levels._Back_Panel->SetActive(false);
            if (levels._Stroke) levels._Stroke->SetActive(true);
            if (palette.Back_Panle) palette.Back_Panle->SetActive(false);
            if (palette._DrawableS) palette._DrawableS->SetEnabled(true);
        },
        [&levels] { levels.Leave(); });
    levels._Back_Panel = &back;
    BuildSoundController(world, canvas, PaintingPalette::kSoundButtonAt);
    const Paint::Fill_Drawable* drawable = board.GetComponentInChildren<Paint::Fill_Drawable>(true);
    PalettePanels::AskBeforeWiping(BuildConfirmPanel(canvas), levelButtons, back,
                                   [drawable] { return !drawable || !drawable->ShowsPaint(); });
    // Next opens the level after this one: its picture is made in the frames while this one
    // is played, so that Next finds it ready.
    world.PrepareScene(kBrushPaintingScene);
    world.EndBuild();
}

}  // namespace Content
