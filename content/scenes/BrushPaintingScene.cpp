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
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"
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

// Crayons, pencils, brushes, patterns and the eraser, in category order, the eraser alone in
// the last row. The columns leave room for the chosen button's 200 x 200 between the swatch
// panel and the screen's edge, and the top row for the sound button above it.
constexpr Vec2 kCategoryAt[] = {{390, 160}, {540, 160}, {390, -15}, {540, -15}, {465, -190}};
constexpr Vec2 kCategorySize{150, 140};
constexpr Vec2 kSoundButtonAt{455, 310};
// The brush sizes stand by the picture, under Leave and Retry.
constexpr Vec2 kSizeButtonAt[] = {{-585, 95}, {-585, -5}, {-585, -105}};
constexpr Vec2 kSizeButtonSize = PalettePanels::kLevelButtonSize;
constexpr int kBrushSizes[] = {Paint::Fill_ColourObjManager::kLowBrushSize,
                               Paint::Fill_ColourObjManager::kMidBrushSize,
                               Paint::Fill_ColourObjManager::kHighBrushSize};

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

void BuildSwatchPanels(eng::Object& canvas, Paint::Fill_ColourObjManager& palette) {
    const std::vector<PalettePanels::SwatchCategory> categories = {
        {"Crayons", Kind::Crayon, Ui::SpritesOf(Art::CrayonSwatches())},
        {"Pencile", Kind::Pencile, Ui::SpritesOf(Art::PencilSwatches())},
        {"Brush", Kind::Brush, Ui::SpritesOf(Art::PaintSwatches())},
        {"Pattern", Kind::Pattern, Ui::SpritesOf(Art::PatternSwatches())},
    };
    const auto panels =
        PalettePanels::BuildSwatchPanels<Paint::Fill_Get_Colour, Paint::Fill_AnimeMidiator>(
            canvas, categories);
    palette._Crayons_Content = panels[0].content;
    palette._Pencile_Content = panels[1].content;
    palette._Brush_Content = panels[2].content;
    palette._Pattern_Content = panels[3].content;
    palette._Crayons_Scrol = panels[0].scroll;
    palette._Pencile_Scrol = panels[1].scroll;
    palette._Brush_Scrol = panels[2].scroll;
    palette._Pattern_Scrol = panels[3].scroll;
    palette.CrayonSprit = categories[0].sprites;
    palette.PencileSprit = categories[1].sprites;
    palette.BrushSprit = categories[2].sprites;
    palette.PatternSprit = categories[3].sprites;
    palette._CrayonColors = Art::Colours(Art::CrayonPalette());
    palette._PencileColors = Art::Colours(Art::PencilPalette());
    palette._BrushColors = Art::Colours(Art::BrushPalette());
    palette.PatternTexture = Art::PatternTextures();
}

void BuildCategoryButtons(eng::Object& canvas, Paint::Fill_ColourObjManager& palette) {
    using Pens = Paint::PaintUtility::Pens;
    const struct {
        const char* name;
        Pens pen;
        eng::TexturePtr picture;
    } buttons[] = {
        {"CrayonButton", Pens::Cryons, Art::CrayonSwatch(Art::CrayonPalette()[0].colour)},
        {"PencilButton", Pens::pencile, Art::PencilSwatch(Art::PencilPalette()[8].colour)},
        {"BrushButton", Pens::brush, Art::PaintSwatch(Art::BrushPalette()[3].colour)},
        {"PatternButton", Pens::pattern, Art::PatternSwatch(Art::PatternKind::Dots)},
        {"EraserButton", Pens::Eraser, Art::EraserSwatch()},
    };
    eng::UiRect* rects[5];
    for (int i = 0; i < 5; ++i) {
        const int pen = static_cast<int>(buttons[i].pen);
        eng::Button& button = PalettePanels::BuildCategoryButton(
            canvas, buttons[i].name, kCategoryAt[i], kCategorySize,
            Ui::SpriteOf(buttons[i].picture), [&palette, pen] { palette.Changepen(pen); });
        rects[i] = button.Owner().GetComponent<eng::UiRect>();
    }
    // The eraser's button is also the eraser swatch.
    auto& eraser = rects[4]->Owner().AddComponent<Paint::Fill_Get_Colour>();
    eraser.My_Type = Kind::Eraser;
    eraser.color = Art::EraserColour();
    palette._Cryon_Button = rects[0];
    palette._Pencile_Button = rects[1];
    palette._Brush_Button = rects[2];
    palette._Pattern_Button = rects[3];
    palette._Eraser_Button = rects[4];
}

void BuildBrushSizeButtons(eng::Object& canvas, Paint::Fill_ColourObjManager& palette) {
    using Art::Icon;
    const struct {
        const char* name;
        Icon icon;
    } sizes[] = {{"SmallBrush", Icon::BrushSmall},
                 {"MediumBrush", Icon::BrushMedium},
                 {"LargeBrush", Icon::BrushLarge}};
    eng::Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        const int size = kBrushSizes[i];
        buttons[i] =
            &Ui::MakeButton(canvas, sizes[i].name, kSizeButtonAt[i], kSizeButtonSize,
                            Ui::SpriteOf(Art::IconButton(sizes[i].icon, {74, 144, 226, 255})),
                            [&palette, size] { palette.SetBrushSize(size); });
        // The chosen size shows bright; the others stand back.
        buttons[i]->normalColour = {1, 1, 1, 0.5f};
        buttons[i]->selectedColour = {1, 1, 1, 1};
    }
    palette._Low_Brush_Sizer = buttons[0];
    palette._Mid_Brush_Sizer = buttons[1];
    palette._High_Brush_Sizer = buttons[2];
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
    eng::Object& canvas = Ui::MakeCanvas(world);
    auto& palette =
        world.CreateObject("Fill_ColourObjManager").AddComponent<Paint::Fill_ColourObjManager>();
    auto& levels = world.CreateObject("Fill_LvlManager").AddComponent<Paint::Fill_LvlManager>();
    levels._Stroke = &board;

    BuildSwatchPanels(canvas, palette);
    BuildCategoryButtons(canvas, palette);
    BuildBrushSizeButtons(canvas, palette);
    palette.HintHand = &PalettePanels::BuildHintHand(canvas, {-190, -70});
    const PalettePanels::LevelButtons levelButtons = PalettePanels::BuildLevelButtons(
        canvas, [&levels] { levels.Leave(); }, [&levels] { levels.Retry(); },
        [&levels] { levels.NextButton(); });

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
    BuildSoundController(world, canvas, kSoundButtonAt);
    const Paint::Fill_Drawable* drawable = board.GetComponentInChildren<Paint::Fill_Drawable>(true);
    PalettePanels::AskBeforeWiping(BuildConfirmPanel(canvas), levelButtons, back,
                                   [drawable] { return !drawable || !drawable->ShowsPaint(); });
    world.EndBuild();
}

}  // namespace Content
