#include "engine/gfx/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
namespace {

TEST(Camera, ScreenToWorldAndBackOnEveryWindowShape) {
    World world;
    Object& object = world.CreateObject("Main Camera");
    object.SetLocalPosition({1, 2, -10});
    Camera& camera = object.AddComponent<Camera>();
    const struct {
        int width, height;
        Vec2 screen, world;
    } cases[] = {
        {1280, 720, {640, 360}, {1, 2}},               // the centre
        {1280, 720, {0, 0}, {1 - 5 * 16.0f / 9, -3}},  // bottom-left corner of the view
        {1280, 720, {1280, 720}, {1 + 5 * 16.0f / 9, 7}},
        {1024, 768, {512, 96}, {1, -3}},  // 4:3: bars above and below, view 1024 x 576
        {2000, 720, {360, 360}, {1 - 5 * 16.0f / 9, 2}},  // wide: bars left and right
        {2560, 1440, {1280, 1440}, {1, 7}},  // high density: the same view, more pixels
    };
    for (const auto& c : cases) {
        camera.SetScreenSize(c.width, c.height);
        const Vec3 w = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(w.z, -10);
        const Vec2 back = camera.WorldToScreenPoint({w.x, w.y});
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    EXPECT_EQ(Camera::Main(world), &camera);
}

// The main camera is the first live, active one in creation order: a camera switched off or
// destroyed gives way to the next, a new one made later waits behind the first, and with none
// left there is none.
TEST(Camera, MainIsTheFirstLiveActiveCamera) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    world.CreateObject("Not a camera");
    Object& first = world.CreateObject("First");
    Camera& a = first.AddComponent<Camera>();
    Object& parent = world.CreateObject("Parent");
    Object& second = world.CreateObject("Second", &parent);
    Camera& b = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &a);
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(world), &b);
    parent.SetActive(false);  // inactive in the hierarchy
    EXPECT_EQ(Camera::Main(world), nullptr);
    parent.SetActive(true);
    first.SetActive(true);
    EXPECT_EQ(Camera::Main(world), &a);
    world.Destroy(first);  // gone at the end of the frame, and no longer the main one at once
    EXPECT_EQ(Camera::Main(world), &b);
    world.Frame(0.016f);
    EXPECT_EQ(Camera::Main(world), &b);
    Camera& c = world.CreateObject("Third").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &b);
    world.Destroy(second);
    world.Frame(0.016f);
    EXPECT_EQ(Camera::Main(world), &c);
}

}  // namespace
}  // namespace eng
