/*
 * Drives the painting page's controls and reads the outcome from the brush, the swatches'
 * positions and which objects are active. The fixture wires a page to a brush, three swatches, a
 * glow and two covering panels between BeginBuild and EndBuild. Tests then run a frame, call the
 * page's methods or queue key events, and run further frames for the page to react. The last test
 * builds its own world, because the played preference has to be set before the page starts.
 */
#include "game/gpu_brush/MagicPage.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/input/Input.h"
#include "game/gpu_brush/ShaderDrawBrush.h"

namespace {

using Paint::MagicPage;
using Paint::ShaderDrawBrush;

// A page with three swatches, a back panel and a sound panel, around a brush whose shader
// has no kernels (the page does not care what it paints).
class MagicPageTest : public ::testing::Test {
protected:
    MagicPageTest() {
        eng::Compositor::Install(world, 64, 36);
        world.BeginBuild();
        brush = &world.CreateObject("Brush").AddComponent<ShaderDrawBrush>();
        brush->sourceImage = std::make_shared<eng::Texture>(2, 2);
        page = &world.CreateObject("MagicPage").AddComponent<MagicPage>();
        page->Brush = brush;
        // Swatch i stands at x = 100 with red 0.1 * i, so a test can tell from the brush's colour
        // which one was chosen, and from x alone whether it is slid out.
        for (int i = 0; i < 3; ++i) {
            eng::Object& swatch = world.CreateObject("Swatch" + std::to_string(i));
            swatch.SetLocalPosition({100, 50.0f * i, 0});
            page->Swatches.push_back(&swatch);
            page->SwatchColours.push_back({0.1f * i, 0.5f, 1, 1});
        }
        page->RevealGlow = &world.CreateObject("Glow");
        back = &world.CreateObject("BackPanel");
        // Both panels start hidden, because an active cover puts the brush to rest.
        back->SetActive(false);
        sound = &world.CreateObject("SoundSettings");
        sound->SetActive(false);
        page->Back_Panle = back;
        page->Covers = {back, sound};
        page->HintHand = &world.CreateObject("HintHand");
        // The page acts on its references during the build, before any frame, as the hint hand
        // test shows, so they must all be assigned by now.
        world.EndBuild();
    }
    void Frame() { world.Frame(1.0f / 60); }

    eng::World world;
    ShaderDrawBrush* brush = nullptr;
    MagicPage* page = nullptr;
    eng::Object *back = nullptr, *sound = nullptr;
};

TEST_F(MagicPageTest, StartsWithTheFirstColourChosenAndSlidOut) {
    Frame();
    EXPECT_EQ(page->ChosenSwatch(), 0);
    EXPECT_EQ(brush->BrushColour(), (eng::ColourF{0, 0.5f, 1, 1}));
    EXPECT_EQ(page->Swatches[0]->LocalPosition().x, 100 - MagicPage::kChosenShift);
    EXPECT_EQ(page->Swatches[1]->LocalPosition().x, 100);
    EXPECT_FALSE(page->RevealGlow->ActiveSelf());
    EXPECT_EQ(world.GetPrefs().GetInt(MagicPage::kPlayedPref, 0), 1);
}

TEST_F(MagicPageTest, PickingAColourMovesTheSelectionAndLeavesTheReveal) {
    Frame();
    page->ToggleReveal();
    EXPECT_TRUE(brush->IsTexturePaintMode);
    EXPECT_TRUE(page->RevealGlow->ActiveSelf());
    page->PickColour(2);
    // The shift is measured from the resting place: a second pick must leave the swatch at 100 -
    // kChosenShift, not move it by another shift.
    page->PickColour(2);  // again: it stays out, once
    EXPECT_FALSE(brush->IsTexturePaintMode);
    EXPECT_FALSE(page->RevealGlow->ActiveSelf());
    EXPECT_EQ(brush->BrushColour(), (eng::ColourF{0.2f, 0.5f, 1, 1}));
    EXPECT_EQ(page->Swatches[0]->LocalPosition().x, 100);
    EXPECT_EQ(page->Swatches[2]->LocalPosition().x, 100 - MagicPage::kChosenShift);
    page->ToggleReveal();
    page->ToggleReveal();
    EXPECT_FALSE(brush->IsTexturePaintMode) << "the wand switches back";

    eng::LogCapture log;
    // Only 0 to 2 exist. A number out of range is logged and the earlier choice stays.
    page->PickColour(7);
    EXPECT_TRUE(log.Contains("no colour swatch 7"));
    EXPECT_EQ(page->ChosenSwatch(), 2);
}

TEST_F(MagicPageTest, TheBackKeyTogglesThePausePanelAndTheCanvasRestsUnderAnyCover) {
    Frame();
    world.GetInput().KeyDown(eng::kKeyBack);
    Frame();
    EXPECT_TRUE(back->ActiveSelf());
    // The key has to come up and a frame pass before the next KeyDown counts as a new press. The
    // brush is checked after that extra frame, so the test does not depend on whether page or
    // brush runs first.
    world.GetInput().KeyUp(eng::kKeyBack);
    Frame();
    EXPECT_FALSE(brush->Enabled());
    world.GetInput().KeyDown(eng::kKeyBack);
    Frame();
    EXPECT_FALSE(back->ActiveSelf());
    world.GetInput().KeyUp(eng::kKeyBack);
    Frame();
    EXPECT_TRUE(brush->Enabled());

    sound->SetActive(true);
    Frame();
    EXPECT_FALSE(brush->Enabled()) << "the sound settings cover it too";
    sound->SetActive(false);
    Frame();
    EXPECT_TRUE(brush->Enabled());
}

TEST(MagicPageVisits, TheHintHandShowsOnTheFirstVisitOnly) {
    eng::World world;
    // Stands for an earlier visit: the page finds 1 here and hides the hand, which was active when
    // created.
    world.GetPrefs().SetInt(MagicPage::kPlayedPref, 1);
    world.BeginBuild();
    eng::Object& hand = world.CreateObject("HintHand");
    world.CreateObject("MagicPage").AddComponent<MagicPage>().HintHand = &hand;
    eng::LogCapture log;
    world.EndBuild();
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_TRUE(log.Contains("MagicPage: no canvas")) << "a page without its canvas says so";
}

}  // namespace
