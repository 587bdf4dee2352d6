/*
 * Builds the tap colouring scene in one pass between BeginBuild and EndBuild: the world's objects
 * first, then the canvas with its swatch panels, buttons and covering panels. The palette and
 * level components are made before the controls, because the click callbacks hold references to
 * them, and are then handed pointers to the pieces built later. One index from 0 to 5 ties a
 * category's place, picture, name and button to the number passed to Changepen, so those arrays
 * must keep the same order.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/art/Grains.h"
#include "content/art/PaletteColours.h"
#include "content/art/Patterns.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"
#include "content/scenes/ConfirmPanel.h"
#include "content/scenes/KeepButton.h"
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"
#include "content/scenes/UndoControls.h"
#include "content/scenes/ZoomBoard.h"
#include "content/shaders/PaintMaterials.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/tap_colouring/AnimMidaitor.h"
#include "game/tap_colouring/ColourObjManager.h"
#include "game/tap_colouring/CurrentPikedColor.h"
#include "game/tap_colouring/Get_Colour.h"
#include "game/tap_colouring/GiveColourToFill.h"
#include "game/tap_colouring/LvlManager.h"

namespace Content {
namespace {

using eng::Vec2;
using Kind = Paint::PaintUtility::ColourObjType;
using Pens = Paint::PaintUtility::Pens;

// The paper, the board and the zoom view share this centre; moving one of them alone would put the
// picture off its paper or out of its view.
constexpr eng::Vec3 kBoardAt{-3.0f, -0.3f, 0};
constexpr float kBoardScale = 8.6f / 9.0f;           // pictures are made 9 units tall
// Works out at 8.6 world units, so at rest the view's edge is the picture's edge.
constexpr float kZoomViewSize = 9.0f * kBoardScale;  // the picture's own edge
// Two columns of three, read row by row: crayon and pencil, glitter and brush, pattern and eraser.
// The index here is the pen number.
constexpr Vec2 kCategoryAt[] = {{375, 180}, {545, 180},  {375, 0},
                                {545, 0},   {375, -180}, {545, -180}};
constexpr Vec2 kCategorySize{150, 140};

// The sprite's 460 pixels are spread over 9.4 world units, which leaves a margin of 0.4 on each
// side of the 8.6 unit picture. The low sorting order keeps the paper behind the picture.
void BuildPaper(eng::World& world) {
    eng::Object& paper = world.CreateObject("Paper");
    paper.SetLocalPosition(kBoardAt);
    auto& renderer = paper.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
        Art::PanelBackground(460, 460, {255, 214, 102, 255}), {0.5f, 0.5f}, 460 / 9.4f));
    renderer.sortingOrder = -50;
}

}  // namespace

void BuildTapColouringScene(eng::World& world) {
    world.BeginBuild();
    Ui::MakeCamera(world);
    PalettePanels::BuildBackdrop(world);
    BuildPaper(world);

    auto& holder = world.CreateObject("CurrentPikedColor").AddComponent<Paint::CurrentPikedColor>();
    holder._CryonColourTex = Art::CrayonGrain();
    holder._PencilColourTex = Art::PencilGrain();
    holder._GliterMat = MakeGlitterMaterial();

    eng::Object& board = world.CreateObject("GameBoard");
    board.SetLocalPosition(kBoardAt);
    board.SetLocalScale({kBoardScale, kBoardScale, 1});
    // Only the board is listed to move, so the paper, a separate root object, stays put while the
    // picture zooms. The view runs from -7.3 to 1.3 across and from -4.6 to 4.0 up.
    BuildZoomBoard(world, {&board}, {kBoardAt.x, kBoardAt.y}, kZoomViewSize);

    eng::Object& canvas = Ui::MakeCanvas(world);
    // Made ahead of the buttons, whose callbacks capture these two components by reference and use
    // them long after this function has returned.
    auto& palette = world.CreateObject("ColourObjManager").AddComponent<Paint::ColourObjManager>();
    auto& levels = world.CreateObject("LvlManager").AddComponent<Paint::LvlManager>();
    levels._GameBoardPanel = &board;

    // Swatch panels, in the order of the categories.
    const std::vector<PalettePanels::SwatchCategory> categories = {
        {"Crayons", Kind::Crayon, Ui::SpritesOf(Art::CrayonSwatches())},
        {"Pencile", Kind::Pencile, Ui::SpritesOf(Art::PencilSwatches())},
        {"Gliter", Kind::Glitter, Ui::SpritesOf(Art::GlitterSwatches())},
        {"Brush", Kind::Brush, Ui::SpritesOf(Art::PaintSwatches())},
        {"Pattern", Kind::Pattern, Ui::SpritesOf(Art::PatternSwatches())},
    };
    // The panels are read back by position, so panels[2] must be the glitter one: a category added
    // or moved in the list above needs the same change in the assignments below.
    const auto panels = PalettePanels::BuildSwatchPanels<Paint::Get_Colour, Paint::AnimMidaitor>(
        canvas, categories);
    palette._Crayons_Content = panels[0].content;
    palette._Pencile_Content = panels[1].content;
    palette._Gliter_Content = panels[2].content;
    palette._Brush_Content = panels[3].content;
    palette._Pattern_Content = panels[4].content;
    palette._Crayons_Scrol = panels[0].scroll;
    palette._Pencile_Scrol = panels[1].scroll;
    palette._Gliter_Scrol = panels[2].scroll;
    palette._Brush_Scrol = panels[3].scroll;
    palette._Pattern_Scrol = panels[4].scroll;
    // The palette gets the very sprites the panels were built from, so a swatch and the palette's
    // entry for it share one picture.
    palette.CrayonSprit = categories[0].sprites;
    palette.PencileSprit = categories[1].sprites;
    palette.GliterSprit = categories[2].sprites;
    palette.BrushSprit = categories[3].sprites;
    palette.PatternSprit = categories[4].sprites;
    // Each colour list comes from the palette of the same kind, and has to keep step with that
    // kind's swatch pictures, where an index stands for one pen.
    palette._CrayonColors = Art::Colours(Art::CrayonPalette());
    palette._PencileColors = Art::Colours(Art::PencilPalette());
    palette._GliterColors = Art::Colours(Art::GlitterPalette());
    palette._BrushColors = Art::Colours(Art::BrushPalette());
    palette.PatternTexture = Art::PatternTextures();

    // Category buttons; the eraser's button is also the eraser swatch.
    const eng::TexturePtr pictures[] = {
        Art::CrayonSwatch(Art::CrayonPalette()[0].colour),
        Art::PencilSwatch(Art::PencilPalette()[8].colour),
        Art::GlitterSwatch(Art::GlitterPalette()[0].colour),
        Art::PaintSwatch(Art::BrushPalette()[3].colour),
        Art::PatternSwatch(Art::PatternKind::Dots),
        Art::EraserSwatch(),
    };
    const char* buttonNames[] = {"CrayonButton", "PencilButton",  "GlitterButton",
                                 "BrushButton",  "PatternButton", "EraserButton"};
    eng::UiRect* buttons[6];
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value, as the loop's variable is gone by the time of a click;
        // the brush button, for one, calls Changepen(3).
        eng::Button& button = PalettePanels::BuildCategoryButton(
            canvas, buttonNames[i], kCategoryAt[i], kCategorySize, Ui::SpriteOf(pictures[i]),
            [&palette, i] { palette.Changepen(i); });
        buttons[i] = button.Owner().GetComponent<eng::UiRect>();
    }
    // The eraser has no swatch panel, so its type and colour are set here on its category button,
    // the last of the six.
    auto& eraser = buttons[5]->Owner().AddComponent<Paint::Get_Colour>();
    eraser.My_Type = Kind::Eraser;
    eraser.color = Art::EraserColour();
    palette._Cryon_Button = buttons[0];
    palette._Pencile_Button = buttons[1];
    palette._Gliter_Button = buttons[2];
    palette._Brush_Button = buttons[3];
    palette._Pattern_Button = buttons[4];
    palette._Eraser_Button = buttons[5];

    palette.HintHand = &PalettePanels::BuildHintHand(canvas, {-190, -70});
    const PalettePanels::LevelButtons levelButtons = PalettePanels::BuildLevelButtons(
        canvas, [&levels] { levels.Leave(); }, [&levels] { levels.Retry(); },
        [&levels] { levels.NextButton(); });
    BuildUndoButton(canvas, {-585, 105});  // under Retry
    BuildKeepButton(canvas, "Paper");
    // Built after the buttons it has to cover when shown.
    eng::Object& back = PalettePanels::BuildBackPanel(
        canvas, "BackPanel",
        [&levels] {
            // The panel is looked up through the level component at the click, since the pointer
            // is set only once BuildBackPanel has returned. Hiding it goes together with
            // unblocking: without the second call the picture would stay deaf to touches.
            if (levels._Back_Panel) levels._Back_Panel->SetActive(false);
            levels.UnBlockLvlTouch();
        },
        [&levels] { levels.Leave(); });
    levels._Back_Panel = &back;
    BuildSoundController(world, canvas, {455, 310});
    // The check answers whether the picture is still blank: the first coloured region makes it
    // false, and a scene with no regions counts as blank. It looks at the regions anew on each
    // call, so it also holds after an undo.
    PalettePanels::AskBeforeWiping(BuildConfirmPanel(canvas), levelButtons, back, [&world] {
        for (const auto* region : world.FindAll<Paint::GiveColourToFill>(true)) {
            if (region->IsColoured()) return false;
        }
        return true;
    });
    // Next opens the level after this one: its picture is made in the frames while this one
    // is played, a few milliseconds a frame, so that Next finds it ready.
    world.PrepareScene(kTapColouringScene);
    world.EndBuild();
}

}  // namespace Content
