/*
 * Builds the free-painting scene: frame, paper, brush and drawable canvas in the world, then
 * swatch panels, buttons and covers on the UI canvas. Frame, paper and canvas share kCanvasAt and
 * kCanvasScale, which keeps them lined up. The drawable is given pointers to the paper and the
 * brush, so both are made before it. Button handlers hold the palette and the drawable by
 * reference, so these two come before the buttons and must outlive them.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/art/BrushArt.h"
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
#include "content/shaders/BrushPaperShader.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/canvas/CanvasPaint.h"
#include "game/free_painting/F_AnimMidiator.h"
#include "game/free_painting/F_ColourObjManager.h"
#include "game/free_painting/F_CurrentPikedColor.h"
#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/F_Get_Colour.h"
#include "game/free_painting/MouseTracker.h"

namespace Content {
namespace {

using eng::Vec2;
using Kind = Paint::PaintUtility::ColourObjType;
using Paint::F_Drawable;

// The canvas fills the room between the left-hand buttons and the swatch panel.
constexpr eng::Vec3 kCanvasAt{-3.15f, -0.3f, 0};
constexpr float kCanvasScale = 0.86f;
// The canvas's size in world units before kCanvasScale is applied; the frame and the paper are
// both measured from it.
constexpr float kCanvasWorldWidth = F_Drawable::kCanvasWidth / F_Drawable::kPixelsPerUnit;
constexpr float kCanvasWorldHeight = F_Drawable::kCanvasHeight / F_Drawable::kPixelsPerUnit;
constexpr float kFrameMargin = 0.2f;  // world units of frame around the paper
constexpr int kFrameSortingOrder = -50;
constexpr int kPaperSortingOrder = -40;
constexpr int kBrushSortingOrder = 60;  // above the paint
constexpr float kBrushPixelsPerUnit = 100;
// The brush rests in the canvas's lower right corner until the first stroke.
constexpr eng::Vec3 kBrushRestAt{-0.7f, -3.2f, 0};

// Leave and the clean board at the top left, above the painting palette's brush sizes.
constexpr Vec2 kLeaveAt{-585, 305}, kResetAt{-585, 205};

void BuildFrame(eng::World& world) {
    eng::Object& frame = world.CreateObject("Frame");
    frame.SetLocalPosition(kCanvasAt);
    // The margin is added after scaling, once for each side, so the border stays 0.2 units wide
    // whatever kCanvasScale is.
    const float w = kCanvasWorldWidth * kCanvasScale + 2 * kFrameMargin;
    const float h = kCanvasWorldHeight * kCanvasScale + 2 * kFrameMargin;
    constexpr float kFramePixelsPerUnit = 50;
    // The picture is made at its final size, 50 pixels to the unit, so the frame object needs no
    // scale of its own. The casts drop a part pixel, which can leave it up to 0.02 units short.
    auto& renderer = frame.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
        Art::PanelBackground(static_cast<int>(w * kFramePixelsPerUnit),
                             static_cast<int>(h * kFramePixelsPerUnit), {120, 200, 96, 255}),
        {0.5f, 0.5f}, kFramePixelsPerUnit));
    renderer.sortingOrder = kFrameSortingOrder;
}

// White paper under the canvas; the current tool's picks tint its material faintly.
eng::SpriteRenderer& BuildPaper(eng::World& world) {
    // The shader is registered before the material below asks for it by name.
    RegisterBrushPaperShader();
    auto white = std::make_shared<eng::Texture>(16, 16, eng::Colour32{255, 255, 255, 255});
    eng::Object& paper = world.CreateObject("Paper");
    paper.SetLocalPosition(kCanvasAt);
    // 16 pixels at 16 / kCanvasWorldWidth pixels per unit make a square as wide as the unscaled
    // canvas.
    auto& renderer = paper.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(white, {0.5f, 0.5f}, 16 / kCanvasWorldWidth));
    // The sprite is square, so its height needs the canvas's proportions as well: width * scale *
    // height / width leaves height * scale, the same size as the scaled canvas.
    paper.SetLocalScale({kCanvasScale, kCanvasScale * kCanvasWorldHeight / kCanvasWorldWidth, 1});
    renderer.sortingOrder = kPaperSortingOrder;
    // The material is made here for this paper alone, so tinting it leaves other sprites as they
    // are.
    renderer.sharedMaterial = std::make_shared<eng::Material>(kBrushPaperShader);
    renderer.sharedMaterial->name = "FreePaper";
    return renderer;
}

eng::Object& BuildBrush(eng::World& world) {
    eng::Object& brush = world.CreateObject("Brush");
    brush.SetLocalPosition(kBrushRestAt);
    // The pivot is the brush's tip, so the object's position is the point where the tip touches
    // the paper.
    auto& renderer = brush.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(Art::PaintBrush(), Art::kPaintBrushTip, kBrushPixelsPerUnit));
    renderer.sortingOrder = kBrushSortingOrder;
    return brush;
}

F_Drawable& BuildCanvas(eng::World& world, eng::SpriteRenderer& paper, eng::Object& brush) {
    eng::Object& board = world.CreateObject(kFreeCanvasName);
    board.SetLocalPosition(kCanvasAt);
    board.SetLocalScale({kCanvasScale, kCanvasScale, 1});
    // The board's layer and Drawing_Layers below must name the same layer, or the drawable's mask
    // would leave out its own board.
    board.SetLayer(kDrawingLayer);
    // The authored sprite the canvas replaces; its width gives the canvas's rows.
    auto authored =
        std::make_shared<eng::Texture>(F_Drawable::kCanvasWidth, F_Drawable::kCanvasHeight);
    // Made at the canvas's full pixel size and its own pixels per unit, the sprite is
    // kCanvasWorldWidth by kCanvasWorldHeight units before the board's scale, which matches the
    // paper behind it.
    auto& renderer = board.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(authored, {0.5f, 0.5f}, F_Drawable::kPixelsPerUnit));
    renderer.sortingOrder = kCanvasSortingOrder;
    auto& drawable = board.AddComponent<F_Drawable>();
    drawable.drawable_spriteRendere = &renderer;
    drawable.Drawing_Layers = eng::LayerMask::Of(kDrawingLayer);
    drawable.Brush = &brush;
    drawable.CamSpriteRend = &paper;
    // The render target has the canvas's pixel size, so the two correspond pixel for pixel.
    drawable.Cam_2 =
        std::make_shared<eng::RenderTarget>(F_Drawable::kCanvasWidth, F_Drawable::kCanvasHeight);
    return drawable;
}

// Leave, and the clean board in Retry's place.
PalettePanels::LevelButtons BuildBoardButtons(eng::Object& canvas,
                                              Paint::F_ColourObjManager& palette) {
    using Art::Icon;
    // Only leave and retry are filled in, since this scene has no Next button; code that takes
    // these buttons has to allow for that.
    PalettePanels::LevelButtons buttons;
    buttons.leave = &Ui::MakeButton(canvas, "Leave", kLeaveAt, PalettePanels::kLevelButtonSize,
                                    Ui::SpriteOf(Art::IconButton(Icon::Home, {236, 92, 120, 255})),
                                    [&palette] { palette.Leave(); });
    // Stored as retry so that wiping the board is guarded in the same way as Retry is in a level.
    buttons.retry = &Ui::MakeButton(canvas, "ResetBoard", kResetAt, PalettePanels::kLevelButtonSize,
                                    Ui::SpriteOf(Art::IconButton(Icon::Retry, {74, 144, 226, 255})),
                                    [&palette] { palette.ResetBoard(); });
    return buttons;
}

}  // namespace

void BuildFreePaintingScene(eng::World& world) {
    world.BeginBuild();
    Ui::MakeCamera(world);
    PalettePanels::BuildBackdrop(world);
    BuildFrame(world);

    // The tracker comes first, so at each fixed step the trail grows before the canvas reads it.
    world.CreateObject("MouseTracker").AddComponent<Paint::MouseTracker>();
    // The paper and the brush come first because BuildCanvas stores their addresses in the
    // drawable.
    eng::SpriteRenderer& paper = BuildPaper(world);
    eng::Object& brush = BuildBrush(world);
    F_Drawable& drawable = BuildCanvas(world, paper, brush);

    auto& holder =
        world.CreateObject("F_CurrentPikedColor").AddComponent<Paint::F_CurrentPikedColor>();
    holder._CryonColourTex = Art::CrayonGrain();
    holder._PencilColourTex = Art::PencilGrain();

    // Covers built later on this canvas lie over what was built earlier, so the back panel and
    // then the confirm panel come after the palette and its buttons.
    eng::Object& canvas = Ui::MakeCanvas(world);
    auto& palette =
        world.CreateObject("F_ColourObjManager").AddComponent<Paint::F_ColourObjManager>();
    PaintingPalette::BuildSwatchPanels<Paint::F_ColourObjManager, Paint::F_Get_Colour,
                                       Paint::F_AnimMidiator, /*relayExitEnd=*/true>(canvas,
                                                                                     palette);
    PaintingPalette::BuildCategoryButtons<Paint::F_ColourObjManager, Paint::F_Get_Colour>(canvas,
                                                                                          palette);
    PaintingPalette::BuildBrushSizeButtons(canvas, palette);
    const PalettePanels::LevelButtons boardButtons = BuildBoardButtons(canvas, palette);
    BuildUndoButton(canvas, {-585, -215});  // under the brush sizes
    palette.HintHand = &PalettePanels::BuildHintHand(canvas, {-190, -70});

    // "Frame" and "Brush" are the object names given in BuildFrame and BuildBrush; renaming either
    // object means changing it here too.
    BuildKeepButton(canvas, "Frame", {"Brush"});
    eng::Object& back = PalettePanels::BuildBackPanel(
        canvas, "BackPanel",
        [&palette, &drawable] {
            // Back_Panle is set only after this handler has been made, so it is read through the
            // palette when the tap comes.
            if (palette.Back_Panle) palette.Back_Panle->SetActive(false);
            // The canvas is enabled again along with hiding the panel, so that painting can go on.
            drawable.SetEnabled(true);
        },
        [&palette] { palette.Leave(); });
    palette.Back_Panle = &back;
    BuildSoundController(world, canvas, PaintingPalette::kSoundButtonAt);
    PalettePanels::AskBeforeWiping(BuildConfirmPanel(canvas), boardButtons, back, [&drawable] {
        // A canvas that has no texture yet counts as empty. That test must stay first, because the
        // pixels are read through the same pointer.
        return !drawable.drawable_texture ||
               !Paint::CanvasShowsPaint(drawable.drawable_texture->Pixels());
    });
    world.EndBuild();
}

}  // namespace Content
