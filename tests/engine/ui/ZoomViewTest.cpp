// The zoomable view: its limits, its edges, the point it zooms about, and what it clips.

#include "engine/ui/ZoomView.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr float kDt = 1.0f / 60;

// A 4 x 4 board at (-2, 1) with a box collider over it, in a 1280 x 720 view of 10 units tall.
struct ZoomScene {
    // The view's rectangle is exactly the board's, x -4..0 and y -1..3, so at zoom 1 the board
    // just fills it and has no room to pan. The view's fields are set before EndBuild(), and one
    // frame runs before a test touches the scene.
    ZoomScene() {
        world.BeginBuild();
        world.CreateObject("Main Camera").AddComponent<eng::Camera>();
        board = &world.CreateObject("board");
        board->SetLocalPosition({-2, 1, 0});
        board->AddComponent<eng::BoxCollider2D>(eng::Vec2{4, 4});
        view = &world.CreateObject("view").AddComponent<eng::ZoomView>();
        view->moves.push_back(board);
        view->viewMin = {-4, -1};
        view->viewMax = {0, 3};
        world.EndBuild();
        world.Frame(kDt);
    }
    eng::World world;
    eng::Object* board = nullptr;
    eng::ZoomView* view = nullptr;
};

TEST(ZoomView, ZoomStaysBetweenOneAndFourAndTheViewStaysCovered) {
    struct Case {
        const char* what;
        float factor;
        eng::Vec2 about, pan;
        float zoom;
    };
    // The last case shows why a shift back is needed: zooming alone would put the view's x range
    // at 50 + 2.5 * (-4 - 50) = -85 to 50 + 2.5 * (0 - 50) = -75, far off the view.
    const Case cases[] = {
        {"too far in stops at 4x", 10, {-2, 1}, {}, 4},
        {"too far out stops at 1x", 0.1f, {-2, 1}, {}, 1},
        {"about a corner", 3, {-4, -1}, {}, 3},
        {"panned far right", 2, {-2, 1}, {100, 0}, 2},
        {"panned far down-left", 4, {-2, 1}, {-100, -100}, 4},
        {"about a point outside the view", 2.5f, {50, -50}, {}, 2.5f},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so that each factor starts from zoom 1.
        ZoomScene s;
        s.view->ZoomAbout(c.factor, c.about, c.pan);
        EXPECT_FLOAT_EQ(s.view->Zoom(), c.zoom) << c.what;
        // FromHome() tells where a point of the unzoomed layout is shown now. The home corners
        // must land on or outside the view's own corners, or a gap would open along an edge.
        const eng::Vec2 low = s.view->FromHome(s.view->viewMin);
        const eng::Vec2 high = s.view->FromHome(s.view->viewMax);
        EXPECT_LE(low.x, -4 + 1e-4f) << c.what;
        EXPECT_LE(low.y, -1 + 1e-4f) << c.what;
        EXPECT_GE(high.x, 0 - 1e-4f) << c.what;
        EXPECT_GE(high.y, 3 - 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(s.board->LocalScale().x, c.zoom) << c.what;
    }
}

TEST(ZoomView, ThePointZoomedAboutStaysPutAndResetGoesHome) {
    ZoomScene s;
    const eng::Vec2 about{-3, 0};
    // At 2x about (-3, 0) the edges land at x -5..3 and y -2..6. They still cover the view, so no
    // shift is needed and the point can stay where it is.
    s.view->ZoomAbout(2, about);
    const eng::Vec2 shown = s.view->FromHome(about);
    EXPECT_NEAR(shown.x, about.x, 1e-5f);
    EXPECT_NEAR(shown.y, about.y, 1e-5f);
    // Shown (-1, 2) lies 2 right of and 2 above the fixed point, so its home is half as far away,
    // at (-2, 1).
    const eng::Vec2 home = s.view->ToHome({-1, 2});
    EXPECT_NEAR(s.view->FromHome(home).x, -1, 1e-5f);
    s.view->Reset();
    EXPECT_FLOAT_EQ(s.view->Zoom(), 1);
    EXPECT_EQ(s.board->LocalPosition(), (eng::Vec3{-2, 1, 0}));
}

TEST(ZoomView, WhatIsZoomedPastTheViewCannotBeTouched) {
    ZoomScene s;
    const eng::Vec2 outside{1, 1};  // right of the view
    EXPECT_EQ(eng::Physics2D::OverlapPoint(s.world, outside), nullptr);
    s.view->ZoomAbout(4, {-2, 1});  // the board now reaches to x = 6
    // The collider alone does cover the point now, so the null result of the world query below can
    // only come from the clipping.
    EXPECT_TRUE(s.board->GetComponent<eng::BoxCollider2D>()->OverlapPoint(outside));
    EXPECT_EQ(eng::Physics2D::OverlapPoint(s.world, outside), nullptr) << "clipped away";
    EXPECT_NE(eng::Physics2D::OverlapPoint(s.world, {-1, 1}), nullptr) << "inside the view";
}

TEST(ZoomView, TheWheelZoomsAboutThePointerAndTheResetKeyGoesBack) {
    ZoomScene s;
    const eng::Camera& camera = *eng::Camera::Main(s.world);
    // Input events carry screen positions, so the world point is converted before it goes into the
    // event.
    const eng::Vec2 pointer = camera.WorldToScreenPoint({-3, 0});
    eng::InputEvent wheel{eng::InputEvent::Kind::Wheel, pointer};
    wheel.wheel = 3;
    s.world.GetInput().Queue(wheel);
    s.world.Frame(kDt);
    // Each wheel step multiplies the zoom by 1.15, so three steps give about 1.521.
    EXPECT_NEAR(s.view->Zoom(), 1.15f * 1.15f * 1.15f, 1e-4f);
    EXPECT_NEAR(s.view->FromHome({-3, 0}).x, -3, 1e-3f) << "the point under the pointer stays";
    s.world.GetInput().KeyDown(eng::ZoomView::kResetKey);
    s.world.Frame(kDt);
    EXPECT_FLOAT_EQ(s.view->Zoom(), 1);
}

}  // namespace
