// Scene 2 as the game builds it, for every numbered picture: the numbers on the regions and
// swatches, a whole picture coloured by the child's taps to the victory panel and its jingle,
// the soft answer to a part of another number, and Next and Retry from the victory panel.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"
#include "content/scenes/Scenes.h"
#include "content/sounds/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/TextLabel.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/colour_by_number/N_Lvl_Manager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {
namespace {

// Plays the colour-by-number scene in a real world, with no mocks: the fixture sets the game up
// once, writes the wanted picture into the settings object and loads the scene, which picks that
// picture up. Taps then travel through the camera and the input queue to swatches and regions, and
// the tests read the result from the level manager, the palette and the audio sources. A picture
// is always opened before anything is looked up, and pointers taken from one opening are not used
// after the next.
constexpr float kDt = 1.0f / 60;

class ColourByNumberScene : public ::testing::Test {
protected:
    // Can be called many times in one test. The settings object outlives scene loads and is there
    // as soon as SetUpGame returns, so the picture number is written before the load that reads
    // it.
    void Open(int level) {
        if (!started_) {
            Content::SetUpGame(world, {});
            started_ = true;
        }
        world.FindSingle<NeverDestroyData>()->Lvl_No = level;
        world.LoadSceneNow(Content::kColourByNumberScene);
        Run(0.5f);  // the palette tray has slid in
    }
    // Stopping half a step early keeps float rounding from adding a frame: 0.5 seconds gives
    // exactly 30 frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    // Press and release each get their own frame, so the game sees a finger go down and then up.
    // The depth of the point is dropped.
    void TapAt(eng::Vec3 at) {
        const eng::Vec2 screen = eng::Camera::Main(world)->WorldToScreenPoint({at.x, at.y});
        world.GetInput().PointerDown(screen);
        world.Frame(kDt);
        world.GetInput().PointerUp(screen);
        world.Frame(kDt);
    }
    // Found anew on each call, because a scene load replaces the manager; the same goes for the
    // palette.
    N_Lvl_Manager& Levels() { return *world.FindSingle<N_Lvl_Manager>(); }
    N_ColourObjManager& Palette() { return *world.FindSingle<N_ColourObjManager>(); }
    std::vector<N_GiveColourToFill*> Regions() {
        return Levels().InstanciatedLvl->GetComponentsInChildren<N_GiveColourToFill>();
    }
    // Keeps the order of _UsedCrayons. The tests index the result by number, so the swatch for
    // number 2 has to stand at index 2.
    std::vector<N_Get_Colour*> UsedSwatches() {
        std::vector<N_Get_Colour*> used;
        for (auto* collider : Palette()._UsedCrayons) {
            used.push_back(collider->Owner().GetComponent<N_Get_Colour>());
        }
        return used;
    }
    static int PictureCount() {
        return static_cast<int>(Content::LevelPictures(Content::kNumberLevelsPath).size());
    }

    // Declared before the world, so it is constructed first and destroyed last and covers the
    // world's whole life.
    eng::LogCapture log;
    eng::World world;

private:
    // Keeps SetUpGame to one run per world, however many pictures a test opens.
    bool started_ = false;
};

TEST_F(ColourByNumberScene, EveryPictureShowsTheNumbersOfItsOwnColoursOnRegionsAndSwatches) {
    // Also stops an empty picture list from passing the loop below without a single check.
    ASSERT_GE(PictureCount(), 5);
    for (int level = 0; level < PictureCount(); ++level) {
        Open(level);
        SCOPED_TRACE(Levels().InstanciatedLvl->Name());
        std::map<int, std::string> swatchLabels;
        std::set<std::uint32_t> colours;
        for (N_Get_Colour* swatch : UsedSwatches()) {
            ASSERT_TRUE(swatch->txt);
            swatchLabels[static_cast<int>(swatch->My_Number)] = swatch->txt->text;
        }
        for (N_GiveColourToFill* region : Regions()) {
            // The number is the enum's integer value. A region with value 2 must show "2", match a
            // swatch labelled "2" and have the colour of the swatch at index 2.
            const int number = static_cast<int>(region->Colour_No);
            ASSERT_TRUE(region->_TextObjTmp) << region->Owner().Name();
            EXPECT_EQ(region->_TextObjTmp->text, std::to_string(number)) << region->Owner().Name();
            // A number without a swatch yields an empty label from the map, which fails here.
            EXPECT_EQ(swatchLabels[number], std::to_string(number)) << region->Owner().Name();
            const N_Get_Colour& swatch = *UsedSwatches().at(number);
            EXPECT_EQ(ToColourF(swatch.color), region->_Mycolour) << region->Owner().Name();
            // Packs red, green and blue into one key so that regions sharing a colour count once;
            // 1, 2, 3 becomes 1 + 512 + 196608 = 197121. Alpha is left out.
            const Colour32 c = ToColour32(region->_Mycolour);
            colours.insert(c.r | c.g << 8 | c.b << 16);
        }
        EXPECT_EQ(UsedSwatches().size(), colours.size()) << "one swatch per colour of the picture";
        // Chaker starts at the number of colours in the picture and is down to 0 once they are all
        // used up, as the next test shows.
        EXPECT_EQ(Levels().Chaker, static_cast<int>(colours.size()));
    }
    EXPECT_EQ(log.Warnings(), 0);
}

TEST_F(ColourByNumberScene, EveryPictureCanBeColouredByTapsToTheVictoryPanel) {
    for (int level = 0; level < PictureCount(); ++level) {
        Open(level);
        SCOPED_TRACE(Levels().InstanciatedLvl->Name());
        eng::Object& victory = *Levels().VictoryPanel;
        // The list is collected once, before the first tap, so swatches that are switched off on
        // the way do not disturb the loop.
        for (N_Get_Colour* swatch : UsedSwatches()) {
            TapAt(swatch->Owner().Position());
            // Fatal, since without the right pick none of the region taps below could succeed.
            ASSERT_EQ(world.FindSingle<N_CurrentPikedColor>()->_Picked_C_No, swatch->My_Number);
            for (N_GiveColourToFill* region : Regions()) {
                if (region->Colour_No != swatch->My_Number) continue;
                TapAt(region->Owner().Child(0)->Position());  // where its number is
                EXPECT_TRUE(region->Coloured) << region->Owner().Name();
            }
            EXPECT_FALSE(swatch->Owner().ActiveSelf()) << "used up";
        }
        EXPECT_EQ(Levels().Chaker, 0);
        // The panel comes with a delay: still hidden right after the last tap, shown by the end of
        // the next 66 frames.
        EXPECT_FALSE(victory.ActiveSelf());
        Run(1.1f);
        ASSERT_TRUE(victory.ActiveSelf());
        auto* jingle = victory.GetComponent<eng::AudioSource>();
        ASSERT_TRUE(jingle);
        EXPECT_EQ(jingle->Clip(), Content::Sounds::VictoryJingle());
        EXPECT_TRUE(jingle->IsPlaying());
    }
}

TEST_F(ColourByNumberScene, TheJinglePlaysAtTheEffectsVolumeAndTheTrayHandsOverItsAnimator) {
    Open(0);
    // The first Open is needed for the settings object to exist; the second loads the scene with
    // the volume already at 0.4.
    world.FindSingle<NeverDestroyData>()->_Sfx_Volume = 0.4f;
    Open(0);
    eng::Object* tray = world.FindByName("Crayons_Scrol");
    ASSERT_TRUE(tray);
    EXPECT_EQ(Palette()._ColorsAnimator.Get(), tray->GetComponent<eng::Animator>());
    // Switching the panel on is enough to start the jingle, so no picture has to be coloured here.
    Levels().VictoryPanel->SetActive(true);
    world.Frame(kDt);
    auto* jingle = Levels().VictoryPanel->GetComponent<eng::AudioSource>();
    EXPECT_FLOAT_EQ(jingle->Volume(), 0.4f);
    EXPECT_TRUE(jingle->IsPlaying());
}

TEST_F(ColourByNumberScene, NoRegionTakesAColourBeforeTheFirstPick) {
    Open(0);
    for (N_GiveColourToFill* region : Regions()) {
        // Only number zero is tried, the one that a pick left at zero would wrongly match.
        if (region->Colour_No != PaintUtility::Number::zero) continue;
        TapAt(region->Owner().Child(0)->Position());
        EXPECT_FALSE(region->Coloured) << region->Owner().Name();
    }
    EXPECT_GT(UsedSwatches().at(0)->usedInScene, 0) << "nothing counted down";
}

TEST_F(ColourByNumberScene, APartOfAnotherNumberAnswersWithASoftSoundOnTheEffectsSource) {
    Open(0);
    N_Get_Colour& first = *UsedSwatches().at(0);
    TapAt(first.Owner().Position());
    N_GiveColourToFill* other = nullptr;
    for (N_GiveColourToFill* region : Regions()) {
        // Ends with the last region of a different number, or null if the picture has only one
        // number, which the assertion below catches.
        if (region->Colour_No != first.My_Number) other = region;
    }
    ASSERT_TRUE(other);
    TapAt(other->Owner().Child(0)->Position());
    EXPECT_FALSE(other->Coloured);
    const auto* audio = world.FindSingle<AudioManager>();
    ASSERT_TRUE(audio && audio->Sfx_AudioSource);
    EXPECT_EQ(audio->Sfx_AudioSource->Clip(), Content::Sounds::NotThisOne());
    EXPECT_TRUE(audio->Sfx_AudioSource->IsPlaying());
}

TEST_F(ColourByNumberScene, NextOnTheVictoryPanelOpensTheFollowingPictureAndRetryTheSame) {
    const struct {
        const char* button;
        int from, expected;
    } cases[] = {
        {"VictoryNext", 1, 2}, {"VictoryNext", PictureCount() - 1, 0}, {"VictoryRetry", 3, 3}};
    for (const auto& c : cases) {
        Open(c.from);
        Levels().VictoryPanel->SetActive(true);
        // Looked up once the panel is active, since its buttons are part of what it shows.
        eng::Object* button = world.FindByName(c.button);
        ASSERT_TRUE(button) << c.button;
        button->GetComponent<eng::Button>()->Click();
        // Three frames let the click's scene change happen before the new scene is examined.
        Run(3 * kDt);
        EXPECT_EQ(world.CurrentScene(), Content::kColourByNumberScene);
        EXPECT_EQ(world.FindSingle<NeverDestroyData>()->Lvl_No, c.expected) << c.button;
        EXPECT_EQ(Levels()._Lvl_No, c.expected);
        EXPECT_FALSE(Levels().VictoryPanel->ActiveSelf());
    }
}

}  // namespace
}  // namespace Paint
