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
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"
#include "content/shaders/BrushPaperShader.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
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
constexpr float kCanvasWorldWidth = F_Drawable::kCanvasWidth / F_Drawable::kPixelsPerUnit;
constexpr float kCanvasWorldHeight = F_Drawable::kCanvasHeight / F_Drawable::kPixelsPerUnit;
constexpr float kFrameMargin = 0.2f;  // world units of frame around the paper
constexpr int kFrameSortingOrder = -50;
constexpr int kPaperSortingOrder = -40;
constexpr int kBrushSortingOrder = 60;  // above the paint
constexpr float kBrushPixelsPerUnit = 100;
// The brush rests in the canvas's lower right corner until the first stroke.
constexpr eng::Vec3 kBrushRestAt{-0.7f, -3.2f, 0};

// Crayons, pencils, brushes, patterns and the eraser, as in brush painting.
constexpr Vec2 kCategoryAt[] = {{390, 160}, {540, 160}, {390, -15}, {540, -15}, {465, -190}};
constexpr Vec2 kCategorySize{150, 140};
constexpr Vec2 kSoundButtonAt{455, 310};
// Leave and the clean board at the top left, the brush sizes under them.
constexpr Vec2 kLeaveAt{-585, 305}, kResetAt{-585, 205};
constexpr Vec2 kSizeButtonAt[] = {{-585, 95}, {-585, -5}, {-585, -105}};
constexpr Vec2 kSizeButtonSize{90, 90};
constexpr int kBrushSizes[] = {Paint::F_ColourObjManager::kLowBrushSize,
                               Paint::F_ColourObjManager::kMidBrushSize,
                               Paint::F_ColourObjManager::kHighBrushSize};

void BuildFrame(eng::World& world) {
    eng::Object& frame = world.CreateObject("Frame");
    frame.SetLocalPosition(kCanvasAt);
    const float w = kCanvasWorldWidth * kCanvasScale + 2 * kFrameMargin;
    const float h = kCanvasWorldHeight * kCanvasScale + 2 * kFrameMargin;
    constexpr float kFramePixelsPerUnit = 50;
    auto& renderer = frame.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
        Art::PanelBackground(static_cast<int>(w * kFramePixelsPerUnit),
                             static_cast<int>(h * kFramePixelsPerUnit), {120, 200, 96, 255}),
        {0.5f, 0.5f}, kFramePixelsPerUnit));
    renderer.sortingOrder = kFrameSortingOrder;
}

// White paper under the canvas; the current tool's picks tint its material faintly.
eng::SpriteRenderer& BuildPaper(eng::World& world) {
    RegisterBrushPaperShader();
    auto white = std::make_shared<eng::Texture>(16, 16, eng::Colour32{255, 255, 255, 255});
    eng::Object& paper = world.CreateObject("Paper");
    paper.SetLocalPosition(kCanvasAt);
    auto& renderer = paper.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(white, {0.5f, 0.5f}, 16 / kCanvasWorldWidth));
    paper.SetLocalScale({kCanvasScale, kCanvasScale * kCanvasWorldHeight / kCanvasWorldWidth, 1});
    renderer.sortingOrder = kPaperSortingOrder;
    renderer.sharedMaterial = std::make_shared<eng::Material>(kBrushPaperShader);
    renderer.sharedMaterial->name = "FreePaper";
    return renderer;
}

eng::Object& BuildBrush(eng::World& world) {
    eng::Object& brush = world.CreateObject("Brush");
    brush.SetLocalPosition(kBrushRestAt);
    auto& renderer = brush.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(Art::PaintBrush(), Art::kPaintBrushTip, kBrushPixelsPerUnit));
    renderer.sortingOrder = kBrushSortingOrder;
    return brush;
}

F_Drawable& BuildCanvas(eng::World& world, eng::SpriteRenderer& paper, eng::Object& brush) {
    eng::Object& board = world.CreateObject(kFreeCanvasName);
    board.SetLocalPosition(kCanvasAt);
    board.SetLocalScale({kCanvasScale, kCanvasScale, 1});
    board.SetLayer(kDrawingLayer);
    // The authored sprite the canvas replaces; its width gives the canvas's rows.
    auto authored = std::make_shared<eng::Texture>(F_Drawable::kCanvasWidth,
                                                   F_Drawable::kCanvasHeight);
    auto& renderer = board.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(authored, {0.5f, 0.5f}, F_Drawable::kPixelsPerUnit));
    renderer.sortingOrder = kCanvasSortingOrder;
    auto& drawable = board.AddComponent<F_Drawable>();
    drawable.drawable_spriteRendere = &renderer;
    drawable.Drawing_Layers = eng::LayerMask::Of(kDrawingLayer);
    drawable.Brush = &brush;
    drawable.CamSpriteRend = &paper;
    drawable.Cam_2 =
        std::make_shared<eng::RenderTarget>(F_Drawable::kCanvasWidth, F_Drawable::kCanvasHeight);
    return drawable;
}

void BuildSwatchPanels(eng::Object& canvas, Paint::F_ColourObjManager& palette) {
    const std::vector<PalettePanels::SwatchCategory> categories = {
        {"Crayons", Kind::Crayon, Ui::SpritesOf(Art::CrayonSwatches())},
        {"Pencile", Kind::Pencile, Ui::SpritesOf(Art::PencilSwatches())},
        {"Brush", Kind::Brush, Ui::SpritesOf(Art::PaintSwatches())},
        {"Pattern", Kind::Pattern, Ui::SpritesOf(Art::PatternSwatches())},
    };
    const auto panels =
        PalettePanels::BuildSwatchPanels<Paint::F_Get_Colour, Paint::F_AnimMidiator,
                                         /*relayExitEnd=*/true>(canvas, categories);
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

void BuildCategoryButtons(eng::Object& canvas, Paint::F_ColourObjManager& palette) {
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
    auto& eraser = rects[4]->Owner().AddComponent<Paint::F_Get_Colour>();
    eraser.My_Type = Kind::Eraser;
    eraser.color = Art::EraserColour();
    palette._Cryon_Button = rects[0];
    palette._Pencile_Button = rects[1];
    palette._Brush_Button = rects[2];
    palette._Pattern_Button = rects[3];
    palette._Eraser_Button = rects[4];
}

void BuildBrushSizeButtons(eng::Object& canvas, Paint::F_ColourObjManager& palette) {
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
    palette._Sizer = &buttons[1]->Owner();
}

void BuildBoardButtons(eng::Object& canvas, Paint::F_ColourObjManager& palette) {
    using Art::Icon;
    Ui::MakeButton(canvas, "Leave", kLeaveAt, {90, 90},
                   Ui::SpriteOf(Art::IconButton(Icon::Home, {236, 92, 120, 255})),
                   [&palette] { palette.Leave(); });
    Ui::MakeButton(canvas, "ResetBoard", kResetAt, {90, 90},
                   Ui::SpriteOf(Art::IconButton(Icon::Retry, {74, 144, 226, 255})),
                   [&palette] { palette.ResetBoard(); });
}

}  // namespace

void BuildFreePaintingScene(eng::World& world) {
    world.BeginBuild();
    Ui::MakeCamera(world);
    PalettePanels::BuildBackdrop(world);
    BuildFrame(world);

    // The tracker comes first, so at each fixed step the trail grows before the canvas reads it.
    world.CreateObject("MouseTracker").AddComponent<Paint::MouseTracker>();
    eng::SpriteRenderer& paper = BuildPaper(world);
    eng::Object& brush = BuildBrush(world);
    F_Drawable& drawable = BuildCanvas(world, paper, brush);

    auto& holder =
        world.CreateObject("F_CurrentPikedColor").AddComponent<Paint::F_CurrentPikedColor>();
    holder._CryonColourTex = Art::CrayonGrain();
    holder._PencilColourTex = Art::PencilGrain();

    eng::Object& canvas = Ui::MakeCanvas(world);
    auto& palette =
        world.CreateObject("F_ColourObjManager").AddComponent<Paint::F_ColourObjManager>();
    BuildSwatchPanels(canvas, palette);
    BuildCategoryButtons(canvas, palette);
    BuildBrushSizeButtons(canvas, palette);
    BuildBoardButtons(canvas, palette);
    palette.HintHand = &PalettePanels::BuildHintHand(canvas, {-190, -70});

    eng::Object& back = PalettePanels::BuildBackPanel(
        canvas, "BackPanel",
        [&palette, &drawable] {
            if (palette.Back_Panle) palette.Back_Panle->SetActive(false);
            drawable.SetEnabled(true);
        },
        [&palette] { palette.Leave(); });
    palette.Back_Panle = &back;
    BuildSoundController(world, canvas, kSoundButtonAt);
    world.EndBuild();
}

}  // namespace Content
