/*
 * Builds the menu: a row of activity cards, a gallery card, and the pages that open over them. The
 * clicks that choose or start an activity go to one GameManager component, which also receives
 * pointers to the gallery, exit and loading pages. An activity with a levels path opens a picker,
 * and a press there chooses the level; one without a path is loaded straight from its card. Later
 * objects cover earlier ones, so the order of building is also the order of layers.
 */
#include <iterator>
#include <string>

#include "content/ParentOptions.h"
#include "content/art/MagicArt.h"
#include "content/art/PaletteColours.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"
#include "content/pictures/PictureCache.h"
#include "content/scenes/PictureBesideWord.h"
#include "content/scenes/GalleryPanels.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/GameManager.h"
#include "game/shell/HoldToQuit.h"
#include "game/shell/NeverDestroyData.h"

namespace Content {
namespace {

using eng::Vec2;

constexpr eng::ColourF kSky{0.78f, 0.91f, 0.98f, 1};
constexpr eng::ColourF kShade{0.12f, 0.1f, 0.2f, 0.55f};

// One card of the menu. The label is also the start of its picker's object name, so activities
// with levels need labels that differ.
struct Activity {
    const char* name;  // of its button
    const char* label;
    int scene;
    eng::Colour32 colour;
    const char* levelsPath;  // none for free painting, which has no levels
};

// The order here is the order of the cards from left to right. An entry with a null path gets no
// picker.
constexpr Activity kActivities[] = {
    {"TapColouringButton",
     "Tap",
     kTapColouringScene,
     {236, 92, 120, 255},
     "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb"},
    {"BrushPaintingButton",
     "Brush",
     kBrushPaintingScene,
     {74, 144, 226, 255},
     "Prefebs/Lvl_Prefebs/ColorPaint_Lvl_Prefeb"},
    {"FreePaintingButton", "Free", kFreePaintingScene, {96, 186, 84, 255}, nullptr},
    {"NumberButton",
     "1 2 3",
     kColourByNumberScene,
     {250, 164, 48, 255},
     "Prefebs/Lvl_Prefebs/Number_Lvl_prefeb/Solved"},
    // A wand with a shining star says "magic" without words.
    {"MagicPageButton", "", kMagicPageScene, {150, 110, 220, 255}, nullptr},
};
// Counted from the table, so a new entry widens the row and the card array without another change.
constexpr int kCards = static_cast<int>(std::size(kActivities));

// Colour by number has no case of its own and takes the default, as would a scene added to the
// table without a case here.
eng::TexturePtr ActivityPicture(int scene) {
    const auto crayons = Art::CrayonPalette();
    switch (scene) {
        case kTapColouringScene:
            return Art::CrayonSwatch(crayons[0].colour);
        case kBrushPaintingScene:
            return Art::PaintSwatch(Art::BrushPalette()[4].colour);
        case kFreePaintingScene:
            return Art::PencilSwatch(Art::PencilPalette()[6].colour);
        case kMagicPageScene:
            return Art::MagicWand();
        default:
            return Art::GlitterSwatch(Art::GlitterPalette()[0].colour);
    }
}

// Loads everything under the path just to count it. Without a Resources service the count is 0,
// and the picker opens with no level buttons.
int LevelCount(eng::World& world, const char* path) {
    auto* resources = world.GetService<eng::Resources>();
    return resources ? static_cast<int>(resources->LoadAll(path).size()) : 0;
}

// The pictures of one activity, as big numbered buttons; each chooses its level.
eng::Object& BuildLevelPicker(eng::Object& canvas, const Activity& activity, int levels,
                              Paint::GameManager& menu) {
    // Needs an activity whose levelsPath is not null, since the thumbnails are looked up by it.
    eng::Object& picker = Ui::MakeCover(canvas, std::string(activity.label) + "Levels", kShade);
    Ui::MakePanel(picker, "Panel", {0, -10}, {1000, 600}, activity.colour);
    Ui::MakeText(picker, "Title", {0, 230}, {800, 80}, "Pick a picture", 52);
    const int columns = 5;
    const Vec2 cell{180, 180};
    for (int i = 0; i < levels; ++i) {
        const int row = i / columns, column = i % columns;
        // Columns are centred on x = 0 and rows go downwards from y = 110. Level 0 is at (-360,
        // 110); level 7 is row 1, column 2, so it stands at (0, -70).
        const Vec2 at{(column - (columns - 1) / 2.0f) * cell.x, 110 - row * cell.y};
        // The index is captured by value, so each button keeps its own level. The thumbnail below
        // uses the same index, which ties the picture shown to the level chosen.
        eng::Button& button =
            Ui::MakeTextButton(picker, "Level" + std::to_string(i), at, {160, 160},
                               {255, 250, 240, 255}, "", [&menu, i] { menu.SelecteLvl(i); });
        Ui::MakeImage(button.Owner(), "Thumbnail", {0, 4}, {136, 136},
                      Ui::SpriteOf(PictureThumbnail(activity.levelsPath, i, 136)));
    }
    // The handler copies this pointer, so it does not depend on the local reference once the
    // function has returned.
    eng::Object* pickerObject = &picker;
    Ui::MakeButton(picker, "CloseLevels", {440, 250}, {100, 100},
                   Ui::SpriteOf(Art::IconButton(Art::Icon::Close, {236, 92, 120, 255})),
                   [pickerObject] { pickerObject->SetActive(false); });
    // Starts hidden; the activity's card shows it.
    picker.SetActive(false);
    return picker;
}

eng::Object& BuildExitPanel(eng::Object& canvas, Paint::GameManager& menu) {
    eng::Object& exit = Ui::MakeCover(canvas, "ExitGame", kShade);
    Ui::MakePanel(exit, "Panel", {0, 0}, {620, 360}, {236, 92, 120, 255});
    Ui::MakeText(exit, "Question", {0, 80}, {560, 90}, "Stop playing?", 52);
    eng::Object* exitObject = &exit;
    PutPictureBesideWord(
        Ui::MakeTextButton(exit, "Stay", {-140, -60}, {220, 110}, {96, 186, 84, 255}, "Play",
                           [exitObject] { exitObject->SetActive(false); }),
        Art::Icon::Play);
    // The lock is read once, while the panel is built, so a later change has no effect on this
    // panel. With no ParentOptions service the plain Stop button is made.
    const ParentOptions* parent = menu.GetWorld().GetService<ParentOptions>();
    if (parent && parent->childLock) {
        // A parent's way out only: the button must be held while a bar fills across it.
        eng::Button& quit = Ui::MakeTextButton(exit, "Quit", {140, -60}, {220, 110},
                                               {236, 92, 120, 255}, "Hold", nullptr);
        // This button has no click handler of its own; leaving is left to the HoldToQuit
        // component, which is given the menu and the bar.
        PutPictureBesideWord(quit, Art::Icon::Close);
        auto& hold = quit.Owner().AddComponent<Paint::HoldToQuit>();
        hold.menu = &menu;
        hold.progress =
            &Ui::MakeImage(quit.Owner(), "HoldProgress", {0, -44}, {200, 14}, nullptr,
                           {1, 1, 1, 0.9f})
                 .Owner();
    } else {
        PutPictureBesideWord(
            Ui::MakeTextButton(exit, "Quit", {140, -60}, {220, 110}, {236, 92, 120, 255}, "Stop",
                               [&menu] { menu.Quit(); }),
            Art::Icon::Close);
    }
    exit.SetActive(false);
    return exit;
}

eng::Object& BuildLoadingPage(eng::Object& canvas) {
    eng::Object& page = Ui::MakeCover(canvas, "LodingPage", {0.99f, 0.95f, 0.86f, 1});
    // The picture on its way: a big play sign over the words.
    Ui::MakeImage(page, "PlayPicture", {0, 200}, {150, 150},
                  Ui::SpriteOf(Art::IconButton(Art::Icon::Play, {96, 186, 84, 255})))
        .preserveAspect = true;
    Ui::MakeText(page, "Loading", {0, 40}, {800, 120}, "Get your colours ready...", 56);
    Ui::MakeImage(page, "Hand", {0, -140}, {120, 120}, Ui::SpriteOf(Art::HintHand(1)));
    page.SetActive(false);
    return page;
}

}  // namespace

void BuildMenuScene(eng::World& world) {
    world.BeginBuild();
    world.CreateObject("NeverDestroyData").AddComponent<Paint::NeverDestroyData>();
    Ui::MakeCamera(world);
    eng::Object& canvas = Ui::MakeCanvas(world);
    Ui::MakeImage(canvas, "Background", {0, 0}, {1280, 720}, nullptr, kSky);
    Ui::MakeText(canvas, "Title", {0, 250}, {1000, 120}, "Colour Fun!", 96,
                 {0.93f, 0.36f, 0.47f, 1});

    auto& menu = world.CreateObject("GameManager").AddComponent<Paint::GameManager>();

    const float spacing = 240;
    // Kept because the clicks are attached only in the second loop, once the pickers exist.
    eng::Button* cards[kCards];
    for (int i = 0; i < kCards; ++i) {
        const Activity& activity = kActivities[i];
        // Centres the row on x = 0: with five cards 240 apart, the centres are -480, -240, 0, 240
        // and 480. A card is 222 wide, which leaves gaps of 18.
        const Vec2 at{(i - (kCards - 1) / 2.0f) * spacing, -40};
        cards[i] = &Ui::MakeTextButton(canvas, activity.name, at, {222, 320}, activity.colour, "",
                                       nullptr);
        Ui::MakeImage(cards[i]->Owner(), "Picture", {0, 30}, {150, 190},
                      Ui::SpriteOf(ActivityPicture(activity.scene)))
            .preserveAspect = true;
        Ui::MakeText(cards[i]->Owner(), "Name", {0, -115}, {210, 70}, activity.label, 48,
                     {1, 1, 1, 1});
    }
    // The gallery's page is built further down, over the pickers, and needs this card, so the
    // reference is held until then.
    eng::Button& galleryCard = BuildGalleryCard(canvas);
    // The level pickers come after the cards, so that they cover them when shown.
    for (int i = 0; i < kCards; ++i) {
        const Activity& activity = kActivities[i];
        // Copied out of the table entry so that the handlers below can capture it by value.
        const int scene = activity.scene;
        if (!activity.levelsPath) {
            cards[i]->onClick.push_back([&menu, scene] { menu.LoadFunPaint(scene); });
            continue;
        }
        eng::Object* picker =
            &BuildLevelPicker(canvas, activity, LevelCount(world, activity.levelsPath), menu);
        // The scene is given to the menu before the picker appears, so it is already set when a
        // level button calls SelecteLvl.
        cards[i]->onClick.push_back([&menu, scene, picker] {
            menu.SceneToLoad(scene);
            picker->SetActive(true);
        });
    }

    BuildSoundController(world, canvas, {568, 290});
    menu.Gallery_Page = &BuildGalleryPage(canvas, galleryCard);

    // Created last so that they cover everything else when shown.
    menu.ExitGame = &BuildExitPanel(canvas, menu);
    menu._LodingPage = &BuildLoadingPage(canvas);
    world.EndBuild();
}

}  // namespace Content
