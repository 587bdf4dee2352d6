/*
 * Builds the colour-by-number scene: paper and board in the world, then the crayon tray, buttons
 * and covers on the UI canvas. The level manager and the palette both point at the one GameBoard
 * object. Buttons reach the level manager through lambdas that hold it by reference, so it is
 * created before them and must outlive them. The confirm panel is built after the level buttons
 * and the back panel, because it is wired to both.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/art/Grains.h"
#include "content/art/NumberArt.h"
#include "content/art/PaletteColours.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"
#include "content/scenes/ConfirmPanel.h"
#include "content/scenes/KeepButton.h"
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/SwatchGridLayout.h"
#include "content/scenes/Ui.h"
#include "content/scenes/UndoControls.h"
#include "content/scenes/VictoryPanel.h"
#include "content/scenes/ZoomBoard.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/colour_by_number/N_AnimMidiator.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/colour_by_number/N_Lvl_Manager.h"

namespace Content {
namespace {

using eng::Vec2;

constexpr eng::Vec3 kBoardAt{-3.0f, -0.3f, 0};
// Brings a picture 9 units tall down to 8.6 world units, a factor of about 0.956.
constexpr float kBoardScale = 8.6f / 9.0f;           // pictures are made 9 units tall
constexpr float kZoomViewSize = 9.0f * kBoardScale;  // the picture's own edge
// The palette: one tray of crayons on the right, two to a row.
constexpr Vec2 kPaletteAt{430, -40};
constexpr Vec2 kPaletteSize{300, 560};
constexpr Vec2 kSwatchSize{104, 130};
// Wider than a swatch by 31 units across and 5 down, which is the gap between neighbours; two
// columns take 270 of the tray's 300 units.
constexpr Vec2 kSwatchCell{135, 135};
constexpr Vec2 kBadgeAt{0, -30};
constexpr Vec2 kBadgeSize{60, 60};
constexpr float kNumberFontSize = 40;

void BuildPaper(eng::World& world) {
    eng::Object& paper = world.CreateObject("Paper");
    paper.SetLocalPosition(kBoardAt);
    // 460 pixels at 460 / 9.4 pixels per unit make a sheet 9.4 units square, so 0.4 units of paper
    // show above and below the 8.6-unit picture.
    auto& renderer = paper.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
        Art::PanelBackground(460, 460, {255, 214, 102, 255}), {0.5f, 0.5f}, 460 / 9.4f));
    renderer.sortingOrder = -50;
}

// The tray slides in from the right as the scene opens, then hands its animator over.
std::shared_ptr<eng::AnimatorController> TrayAnimation() {
    // Both keys take their position from kPaletteAt, so moving the tray moves its slide too: x
    // runs from 550 to 430 in a quarter of a second.
    const eng::Vec3 home{kPaletteAt.x, kPaletteAt.y, 0};
    const eng::Vec3 aside{kPaletteAt.x + 120, kPaletteAt.y, 0};
    auto show = std::make_shared<eng::AnimationClip>();
    show->name = "Show";
    show->localPosition = {{{0, aside}, {0.25f, home}}, eng::Ease::InOut};
    // Full opacity comes at 0.2 s, shortly before the tray stops moving.
    show->alpha = {{{0, 0.0f}, {0.2f, 1.0f}}, eng::Ease::Linear};
    // The event shares its time, 0.25 s, with the last position key. If the slide is made longer,
    // this time must follow, or the handover comes while the tray is still moving.
    show->events.push_back(
        eng::AnimationEvent::Bind(0.25f, "shown", &Paint::N_AnimMidiator::Set_AnimControler));
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->states = {{"Show", show}};
    return controller;
}

// A crayon swatch with its number on a white badge; the palette gives it its look and number.
void BuildSwatch(eng::Object& content, int index) {
    eng::Image& image =
        Ui::MakeImage(content, "Crayon" + std::to_string(index), {0, 0}, kSwatchSize, nullptr);
    image.preserveAspect = true;
    // The collider takes the full swatch rectangle, while preserveAspect may draw the picture
    // smaller than that.
    image.Owner().AddComponent<eng::BoxCollider2D>(kSwatchSize);
    auto& swatch = image.Owner().AddComponent<Paint::N_Get_Colour>();
    swatch.My_Type = Paint::PaintUtility::ColourObjType::Crayon;
    swatch.color = {255, 255, 255, 255};
    // The badge is a child of the swatch, so it moves with it. Centred 30 units below the swatch's
    // middle and 60 tall, it ends at -60, just inside the swatch's lower edge at -65.
    eng::Image& badge = Ui::MakeImage(image.Owner(), "Badge" + std::to_string(index), kBadgeAt,
                                      kBadgeSize, Ui::SpriteOf(Art::NumberBadge()));
    Ui::MakeText(badge.Owner(), "Number" + std::to_string(index), {0, 2}, kBadgeSize, "",
                 kNumberFontSize);
}

Paint::N_ColourObjManager& BuildPalette(eng::World& world, eng::Object& canvas,
                                        eng::Object& board) {
    auto& palette =
        world.CreateObject("N_ColourObjManager").AddComponent<Paint::N_ColourObjManager>();
    eng::Object& tray = Ui::MakeRect(canvas, "Crayons_Scrol", kPaletteAt, kPaletteSize);
    tray.AddComponent<eng::CanvasGroup>();
    Ui::MakeImage(tray, "Crayons_Tray", {0, 0}, kPaletteSize,
                  Ui::SpriteOf(Art::ButtonBackground(static_cast<int>(kPaletteSize.x),
                                                     static_cast<int>(kPaletteSize.y),
                                                     {255, 250, 240, 255})));
    eng::Object& content = Ui::MakeRect(tray, "Crayons_Content", {0, 0}, kPaletteSize);
    auto& layout = content.AddComponent<SwatchGridLayout>();
    layout.columns = 2;
    layout.cell = kSwatchCell;
    // Half the tray less half a cell less a margin: 280 - 67.5 - 10 = 202.5. A cell centred there
    // has its upper edge 10 units below the tray's top.
    layout.top = kPaletteSize.y / 2 - kSwatchCell.y / 2 - 10;

    const auto crayons = Art::CrayonPalette();
    // One swatch is built for each palette entry, and _CrayonColors below comes from the same
    // list, so a longer palette needs no change here.
    for (int i = 0; i < static_cast<int>(crayons.size()); ++i) BuildSwatch(content, i);
    // The animator and the component that its "shown" event is bound to sit together on the tray.
    tray.AddComponent<eng::Animator>().controller = TrayAnimation();
    tray.AddComponent<Paint::N_AnimMidiator>();

    palette._CrayonsContent = &content;
    palette.CrayonSprit = Ui::SpritesOf(Art::CrayonSwatches());
    palette._CrayonColors = Art::Colours(crayons);
    palette.Lvl_parent = &board;
    palette.HintHand = &PalettePanels::BuildHintHand(canvas, {300, -130});
    return palette;
}

}  // namespace

void BuildColourByNumberScene(eng::World& world) {
    world.BeginBuild();
    Ui::MakeCamera(world);
    PalettePanels::BuildBackdrop(world);
    BuildPaper(world);

    auto& holder =
        world.CreateObject("N_CurrentPikedColor").AddComponent<Paint::N_CurrentPikedColor>();
    holder._CryonColourTex = Art::CrayonGrain();
    // No region takes a colour before the child has picked a swatch.
    holder._Picked_C_No = Paint::N_CurrentPikedColor::kNothingPicked;

    eng::Object& board = world.CreateObject("GameBoard");
    board.SetLocalPosition(kBoardAt);
    board.SetLocalScale({kBoardScale, kBoardScale, 1});
    // The zoom view gets the board's own centre and edge length, so a change to kBoardAt or
    // kBoardScale carries over to it.
    BuildZoomBoard(world, {&board}, {kBoardAt.x, kBoardAt.y}, kZoomViewSize);
    BuildNumberZoomHelp(world);

    // The button handlers below keep references to this component.
    auto& levels = world.CreateObject("N_Lvl_Manager").AddComponent<Paint::N_Lvl_Manager>();
    levels._GameBoardPanel = &board;

    eng::Object& canvas = Ui::MakeCanvas(world);
    BuildPalette(world, canvas, board);
    // The returned buttons are kept because they can only be guarded further down, once the
    // confirm panel exists.
    const PalettePanels::LevelButtons levelButtons = PalettePanels::BuildLevelButtons(
        canvas, [&levels] { levels.Leave(); }, [&levels] { levels.Retry(); },
        [&levels] { levels.NextButton(); });
    BuildUndoButton(canvas, {-585, 105});  // under Retry
    BuildSoundController(world, canvas, {455, 310});
    levels.VictoryPanel = &BuildVictoryPanel(
        canvas, [&levels] { levels.Retry(); }, [&levels] { levels.NextButton(); });
    // "Paper" is the object name given in BuildPaper; the two must stay the same.
    BuildKeepButton(canvas, "Paper");
    levels._Back_Panle = &PalettePanels::BuildBackPanel(
        canvas, "BackPanel",
        [&levels] {
            // The back panel does not exist yet when this handler is made, so it is looked up
            // through levels at the moment of the tap.
            if (levels._Back_Panle) levels._Back_Panle->SetActive(false);
            // Hiding the panel alone is not enough to go on colouring: touches on the level are
            // unblocked as well.
            levels.UnBlockLvlTouch();
        },
        [&levels] { levels.Leave(); });
    // The victory panel's buttons go on at once: that picture is finished.
    PalettePanels::AskBeforeWiping(
        BuildConfirmPanel(canvas), levelButtons, *levels._Back_Panle, [&world] {
            // Regions are searched for on each call, so the answer follows the picture as it is at
            // that moment. One coloured region is enough to make it count as started; a board with
            // no regions counts as empty.
            for (const auto* region : world.FindAll<Paint::N_GiveColourToFill>(true)) {
                if (region->Coloured) return false;
            }
            return true;
        });
    // Next opens the level after this one: its picture is made in the frames while this one
    // is played, so that Next finds it ready.
    world.PrepareScene(kColourByNumberScene);
    world.EndBuild();
}

}  // namespace Content
