/*
 * Plays presses, releases and slides on a quit button through fixed 1/60 second frames and watches
 * the world's quit flag and the progress bar. The fixture wires the button to a menu and a bar
 * inside one build, then runs a frame before any press. Pointer events are called directly on the
 * component, so no input routing takes part.
 */
#include "game/shell/HoldToQuit.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shell/GameManager.h"

namespace Paint {
namespace {

constexpr float kDt = 1.0f / 60;

class HoldToQuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginBuild();
        eng::Object& button = world.CreateObject("Quit");
        hold = &button.AddComponent<HoldToQuit>();
        hold->menu = &world.CreateObject("GameManager").AddComponent<GameManager>();
        hold->progress = &world.CreateObject("HoldProgress", &button);
        world.EndBuild();
        world.Frame(kDt);
    }
    void Run(float seconds) {
        // Stopping half a frame early absorbs float rounding in t, so Run(1.0f) gives 60 frames
        // and Run(0) gives none.
        for (float t = 0; t < seconds - kDt / 2; t += kDt) world.Frame(kDt);
    }
    bool Quit() { return world.App().quitRequested; }
    eng::World world;
    HoldToQuit* hold = nullptr;
};

// What the hand does on the button, then whether the game quits.
TEST_F(HoldToQuitTest, OnlyAHeldPressQuits) {
    struct Case {
        const char* what;
        float firstHold;  // seconds held, then let go (0: not pressed)
        float secondHold;  // held after that, not let go
        bool quits;
    };
    const Case cases[] = {
        {"a tap", 0.05f, 0, false},
        {"held a little less than two seconds", 1.9f, 0, false},
        {"two short holds do not add up", 1.5f, 1.5f, false},
        {"held for two seconds", 2.1f, 0, true},
        {"let go, then held for two seconds", 1.0f, 2.1f, true},
    };
    for (const auto& c : cases) {
        // The cases share one world, so a quit from an earlier row must not carry over.
        world.App().quitRequested = false;
        hold->OnPointerPress();
        Run(c.firstHold);
        if (!Quit()) hold->OnPointerRelease();
        world.Frame(kDt);
        if (c.secondHold > 0 && !Quit()) {
            hold->OnPointerPress();
            Run(c.secondHold);
        }
        EXPECT_EQ(Quit(), c.quits) << c.what;
        // Ends a press still down after a second hold or a quit, so the next row starts fresh.
        hold->OnPointerRelease();
    }
}

TEST_F(HoldToQuitTest, SlidingOffTheButtonStartsAgainAndTheBarShowsTheHold) {
    EXPECT_FALSE(hold->progress->ActiveSelf()) << "no bar before a press";
    hold->OnPointerPress();
    Run(1.0f);
    EXPECT_TRUE(hold->progress->ActiveSelf());
    EXPECT_NEAR(hold->progress->LocalScale().x, 0.5f, 0.02f) << "half way after a second";
    hold->OnPointerExit();
    EXPECT_FALSE(hold->Holding());
    EXPECT_FALSE(hold->progress->ActiveSelf());
    Run(1.5f);
    EXPECT_FALSE(Quit()) << "the finger left the button";
}

}  // namespace
}  // namespace Paint
