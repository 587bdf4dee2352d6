// The pointer trail: one point per fixed step while the button is held, at depth 99, wherever
// the pointer is; a press that ends between two fixed steps leaves nothing, and paints nothing.

#include "game/free_painting/MouseTracker.h"

#include <gtest/gtest.h>

#include "game/free_painting/F_Drawable.h"
#include "tests/support/FreeCanvasWorld.h"

namespace Paint {
namespace {

using GameWorld = testsupport::FreeCanvasWorld<F_Drawable, MouseTracker>;

TEST(MouseTracker, IsTheSceneInstanceOnceStarted) {
    GameWorld w;
    EXPECT_EQ(MouseTracker::Instance(), w.trail);
    EXPECT_TRUE(w.trail->checkpoints.empty());
}

TEST(MouseTracker, HoldingStillForNStepsAppendsNEqualPointsAtDepth99) {
    GameWorld w;
    w.world.fixedDeltaTime = 1000;  // the test runs the steps itself
    w.world.GetInput().PointerDown(w.ScreenAt(600, 300));
    w.Frame();
    for (int n = 0; n < 7; ++n) w.trail->OnFixedStep();
    ASSERT_EQ(w.trail->checkpoints.size(), 7u);
    for (const eng::Vec3& p : w.trail->checkpoints) {
        EXPECT_EQ(p, w.trail->checkpoints.front());
        EXPECT_EQ(p.z, 99.0f) << "whatever the camera's depth";
    }
    EXPECT_NEAR(w.trail->checkpoints.front().x, 1.25f, 1e-5f);
    EXPECT_NEAR(w.trail->checkpoints.front().y, -0.75f, 1e-5f);
}

TEST(MouseTracker, PointsOffTheCanvasAreRecordedToo) {
    GameWorld w;
    w.world.fixedDeltaTime = 1000;
    w.canvas->SetEnabled(false);  // it would clear the trail at the release
    w.world.GetInput().PointerDown({1250, 700});  // far right, where the palette would be
    w.Frame();
    w.trail->OnFixedStep();
    ASSERT_EQ(w.trail->checkpoints.size(), 1u);
    EXPECT_GT(w.trail->checkpoints.front().x, 8.0f);
    // Released: nothing more.
    w.world.GetInput().PointerUp({1250, 700});
    w.Frame();
    w.trail->OnFixedStep();
    EXPECT_EQ(w.trail->checkpoints.size(), 1u);
}

TEST(MouseTracker, APressBetweenTwoFixedStepsAppendsAndPaintsNothing) {
    GameWorld w;
    w.canvas->Pen_Colour = {255, 0, 0, 255};
    w.world.fixedDeltaTime = 0.05f;  // three frames of 1/60 s per step
    w.Frame();                       // the accumulator has just passed a step
    w.Frame();
    w.world.GetInput().PointerDown(w.ScreenAt(475, 375));
    w.Frame();
    w.world.GetInput().PointerUp(w.ScreenAt(475, 375));
    w.Frame();
    EXPECT_TRUE(w.trail->checkpoints.empty());
    for (const Colour32& p : w.canvas->drawable_texture->Pixels()) ASSERT_EQ(p.a, 0);

    // Held across a step instead, the same press paints.
    w.world.GetInput().PointerDown(w.ScreenAt(475, 375));
    for (int f = 0; f < 4; ++f) w.Frame();
    EXPECT_EQ(w.canvas->drawable_texture->GetPixel(475, 375), (Colour32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace Paint
