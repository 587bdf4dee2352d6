// The undo button as the child meets it in every activity: faded while there is nothing to
// take back, twenty steps per picture, a fresh start on Retry and Next, and in colour by
// number a used-up crayon and an unfinished level given back.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/UndoControls.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/colour_by_number/N_Lvl_Manager.h"
#include "game/shell/UndoHistory.h"
#include "game/tap_colouring/Get_Colour.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace Content {
namespace {

using eng::Vec2;
using Kind = Paint::PaintUtility::ColourObjType;

constexpr float kDt = 1.0f / 60;

// Holds one world for the whole test and plays it through taps and frames. Open has to come first,
// since the other helpers look up objects, the camera or the history of the loaded scene.
class UndoGame : public ::testing::Test {
protected:
    void Open(int scene) {
        SetUpGame(world, {});
        world.LoadSceneNow(scene);
        Run(0.5f);
    }
    void Run(float seconds) {
        // Stopping half a frame early keeps rounding in the summed time from adding a frame: 0.5
        // seconds is 30 frames, as t is about 0.483 before the last one and 0.5 after it, against
        // a limit of about 0.492.
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    void TapOn(const char* name) {
        eng::Object* o = world.FindByName(name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Vec3 p = o->Position();
        // The tap goes through the camera and the input, not straight to the button's handler, so
        // a control that is covered or moved is tested where it stands.
        const Vec2 at = eng::Camera::Main(world)->WorldToScreenPoint({p.x, p.y});
        world.GetInput().PointerDown(at);
        // Press and release each get a frame of their own, so a tap, and with it an undo, takes
        // two frames.
        world.Frame(kDt);
        world.GetInput().PointerUp(at);
        world.Frame(kDt);
    }
    void Undo() { TapOn(kUndoButtonName); }
    eng::Button* UndoButton() {
        eng::Object* o = world.FindByName(kUndoButtonName);
        return o ? o->GetComponent<eng::Button>() : nullptr;
    }
    // Usable, and looking so: not faded.
    bool UndoLooksUsable() {
        eng::Button* button = UndoButton();
        EXPECT_NE(button, nullptr);
        // EXPECT_NE records a missing button but does not leave the function, so this return keeps
        // the lines below from using null.
        if (!button) return false;
        const eng::ColourF tint = button->Owner().GetComponent<eng::Renderer>()->stateTint;
        EXPECT_EQ(button->interactable, tint.a == 1) << "the look follows the state";
        return button->interactable;
    }
    Paint::UndoHistory& History() { return *Paint::UndoHistory::Of(world); }

    eng::World world;
};

// A small action of each activity, done as a child would.
struct Activity {
    const char* name;
    int scene;
    void (*act)(eng::World&);
};

// Calls the region's handler directly, with no pointer input, so the colour is whatever the scene
// has in hand at that moment.
void FillARegion(eng::World& w) {
    w.FindAll<Paint::GiveColourToFill>().front()->OnPointerPress();
}
// One stroke over 13 frames: the press, eleven moves from x 310 to 410, and the release. The
// screen points are fixed, so the scene's picture has to be paintable there.
void PaintAStroke(eng::World& w) {
    w.GetInput().PointerDown({300, 300});
    w.Frame(kDt);
    for (float x = 310; x < 420; x += 10) {
        w.GetInput().PointerMove({x, 330});
        w.Frame(kDt);
    }
    w.GetInput().PointerUp({420, 330});
    w.Frame(kDt);
}
void ColourANumber(eng::World& w) {
    auto* region = w.FindAll<Paint::N_GiveColourToFill>().front();
    for (auto* crayon : w.FindAll<Paint::N_Get_Colour>()) {
        // The crayon with the region's own number is picked before the region is pressed, so that
        // the press colours with a matching crayon.
        if (crayon->My_Number == region->Colour_No) crayon->OnPointerRelease();
    }
    region->OnPointerPress();
}

// The names become part of the test names below, so each has to be unique and made of letters,
// digits or underscores.
const Activity kActivities[] = {{"TapColouring", kTapColouringScene, FillARegion},
                                {"BrushPainting", kBrushPaintingScene, PaintAStroke},
                                {"FreePainting", kFreePaintingScene, PaintAStroke},
                                {"ColourByNumber", kColourByNumberScene, ColourANumber}};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the
// struct's raw bytes.
void PrintTo(const Activity& activity, std::ostream* out) {
    *out << activity.name;
}

// UndoGame is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class UndoButtonIn : public UndoGame, public ::testing::WithParamInterface<Activity> {};

TEST_P(UndoButtonIn, IsFadedUntilThereIsSomethingToTakeBack) {
    Open(GetParam().scene);
    ASSERT_NE(UndoButton(), nullptr);
    EXPECT_TRUE(UndoButton()->Owner().ActiveInHierarchy());
    EXPECT_FALSE(UndoLooksUsable());
    Undo();  // a tap on the faded button does nothing
    EXPECT_FALSE(History().CanUndo());

    GetParam().act(world);
    Run(0.2f);
    // A whole stroke, however many frames it lasts, has to count as one step, the same as a single
    // fill.
    EXPECT_EQ(History().Steps(), 1);
    EXPECT_TRUE(UndoLooksUsable());
    Undo();
    Run(0.1f);
    EXPECT_EQ(History().Steps(), 0);
    EXPECT_FALSE(UndoLooksUsable());
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, UndoButtonIn, ::testing::ValuesIn(kActivities),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoGame, TwentyStepsPerPictureAndTheTwentyFirstDropsTheOldest) {
    Open(kTapColouringScene);
    auto* region = world.FindAll<Paint::GiveColourToFill>().front();
    std::vector<Paint::Get_Colour*> crayons;
    for (auto* swatch : world.FindAll<Paint::Get_Colour>(true)) {
        if (swatch->My_Type == Kind::Crayon) crayons.push_back(swatch);
    }
    ASSERT_GE(crayons.size(), 2u);
    std::vector<eng::ColourF> colours;  // after each fill
    // Two crayons take turns, so each fill differs from the one before and every undo has a
    // visible colour to bring back.
    for (int i = 0; i < 21; ++i) {
        crayons[static_cast<size_t>(i) % 2]->OnPointerRelease();
        region->OnPointerPress();
        colours.push_back(region->_Material->color);
    }
    // The fills above run without a frame between them; this one lets the scene catch up before
    // the button is looked at.
    world.Frame(kDt);
    EXPECT_EQ(History().Steps(), Paint::UndoHistory::kSteps);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(UndoLooksUsable()) << "undo " << i + 1;
        Undo();
        // The first undo takes back colours[20] and shows colours[19]; the twentieth shows
        // colours[0], the fill whose own step no longer exists.
        EXPECT_TRUE(region->_Material->color == colours[static_cast<size_t>(19 - i)]);
    }
    EXPECT_FALSE(UndoLooksUsable());
    EXPECT_TRUE(region->IsColoured()) << "the first fill stays: its step was dropped";
}

TEST_F(UndoGame, RetryAndNextStartTheNextPictureWithNothingToUndo) {
    Open(kBrushPaintingScene);
    PaintAStroke(world);
    // Undo has to be usable before Retry, or finding it faded afterwards would prove nothing. The
    // same goes for Next below.
    ASSERT_TRUE(UndoLooksUsable());
    TapOn("Retry");
    TapOn("ConfirmYes");
    Run(0.5f);
    // The canvas is looked up again after the restart and not kept from before, so the check is on
    // the picture now shown.
    ASSERT_NE(world.FindSingle<Paint::Fill_Drawable>(), nullptr);
    EXPECT_FALSE(world.FindSingle<Paint::Fill_Drawable>()->ShowsPaint());
    EXPECT_FALSE(UndoLooksUsable());

    PaintAStroke(world);
    ASSERT_TRUE(UndoLooksUsable());
    TapOn("Next");
    TapOn("ConfirmYes");
    Run(0.5f);
    EXPECT_FALSE(UndoLooksUsable());
}

// Colour by number: the regions of each number.
class UndoNumbers : public UndoGame {
protected:
    // Sorts the scene's regions and crayons by number. A fatal failure here keeps the test body
    // from running, so the tests may rely on at least two numbers.
    void SetUp() override {
        Open(kColourByNumberScene);
        levels = world.FindSingle<Paint::N_Lvl_Manager>();
        picker = world.FindSingle<Paint::N_CurrentPikedColor>();
        for (auto* region : world.FindAll<Paint::N_GiveColourToFill>()) {
            regions[region->Colour_No].push_back(region);
        }
        for (auto* crayon : world.FindAll<Paint::N_Get_Colour>())
            crayons[crayon->My_Number] = crayon;
        ASSERT_GE(regions.size(), 2u);
    }
    // The regions are pressed in list order, so the last in the list is the first that an undo
    // gives back. A number with no crayon or no region makes at() throw.
    void ColourAll(Paint::PaintUtility::Number number) {
        crayons.at(number)->OnPointerRelease();
        for (auto* region : regions.at(number)) region->OnPointerPress();
        world.Frame(kDt);
    }
    // A number with the fewest regions.
    Paint::PaintUtility::Number Smallest() const {
        auto best = regions.begin();
        for (auto it = regions.begin(); it != regions.end(); ++it) {
            // The strict comparison keeps the first of equals, which is the lowest number, as the
            // map is in order.
            if (it->second.size() < best->second.size()) best = it;
        }
        return best->first;
    }

    Paint::N_Lvl_Manager* levels = nullptr;
    Paint::N_CurrentPikedColor* picker = nullptr;
    std::map<Paint::PaintUtility::Number, std::vector<Paint::N_GiveColourToFill*>> regions;
    std::map<Paint::PaintUtility::Number, Paint::N_Get_Colour*> crayons;
};

TEST_F(UndoNumbers, AUsedUpCrayonComesBackWithItsCountAndItsRegionsNumber) {
    const auto number = Smallest();
    Paint::N_Get_Colour* crayon = crayons.at(number);
    // The comma runs the release first and then reads the position, so this is where the crayon
    // stands once chosen, not where it lay before.
    const eng::Vec3 chosenAt = (crayon->OnPointerRelease(), crayon->Owner().LocalPosition());
    const int toUse = levels->Chaker;
    ColourAll(number);
    ASSERT_FALSE(crayon->Owner().ActiveSelf()) << "the used-up crayon left the palette";
    ASSERT_EQ(levels->Chaker, toUse - 1);

    Undo();
    // ColourAll pressed this region last, so one undo has to bring back this one.
    Paint::N_GiveColourToFill* last = regions.at(number).back();
    EXPECT_TRUE(crayon->Owner().ActiveSelf()) << "the crayon is back";
    // One region was given back, so the count is 1 however many regions the number has.
    EXPECT_EQ(crayon->usedInScene, 1);
    EXPECT_EQ(levels->Chaker, toUse);
    EXPECT_FALSE(last->Coloured);
    ASSERT_NE(last->_TextObjTmp, nullptr);
    EXPECT_EQ(last->_TextObjTmp->text, std::to_string(static_cast<int>(number)));
    EXPECT_EQ(picker->previousColor.Get(), &crayon->Owner()) << "and still the chosen one";
    EXPECT_TRUE(crayon->Owner().LocalPosition() == chosenAt);

    // Coloured again, it is used up again.
    last->OnPointerPress();
    EXPECT_FALSE(crayon->Owner().ActiveSelf());
    EXPECT_EQ(levels->Chaker, toUse - 1);
}

TEST_F(UndoNumbers, AWonLevelIsUnwonIfTheStarHasNotShownAndFinishedOnceItHas) {
    for (const auto& [number, _] : regions) ColourAll(number);
    ASSERT_EQ(levels->Chaker, 0);
    // The victory delay has to be longer than this wait and the two frames of the undo together,
    // about 0.33 seconds, for the undo to come before the star.
    Run(0.3f);
    Undo();  // before the star
    EXPECT_EQ(levels->Chaker, 1);
    // Waits well past the full delay, so a victory still pending from before the undo would have
    // shown by now.
    Run(Paint::N_Lvl_Manager::kVictoryDelay + 0.5f);
    EXPECT_FALSE(levels->VictoryShown()) << "the level is not won any more";

    // The last region once more: won, and once the star shows, nothing goes back.
    for (const auto& [number, list] : regions) {
        for (auto* region : list) {
            // Only the region that the undo gave back is still uncoloured, so the search presses
            // just that one.
            if (region->Coloured) continue;
            crayons.at(number)->OnPointerRelease();
            region->OnPointerPress();
        }
    }
    ASSERT_EQ(levels->Chaker, 0);
    Run(Paint::N_Lvl_Manager::kVictoryDelay + 0.3f);
    EXPECT_TRUE(levels->VictoryShown());
    // The steps were there to take back until the star came, so showing it has to empty or close
    // the history.
    EXPECT_FALSE(History().CanUndo());
}

}  // namespace
}  // namespace Content
