#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

using eng::PolygonCollider2D;
using eng::Vec2;

// An L of two paths (a square with a square hole is not needed: the winding rule decides
// inside the box, the box decides outside it). Points inside, in the notch of the L, on
// every side outside the box; then new paths move the box with them.
TEST(PolygonCollider2D, BoxFirstThenWindingAndTheBoxFollowsNewPaths) {
    eng::World world;
    eng::Object& o = world.CreateObject("shape");
    o.SetLocalPosition({10, 0, 0});
    auto& collider = o.AddComponent<PolygonCollider2D>(
        std::vector<std::vector<Vec2>>{{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}});
    struct Case {
        Vec2 world;
        bool inside;
    };
    const Case cases[] = {
        {{10.5f, 0.5f}, true},  {{13.5f, 0.5f}, true},  {{10.5f, 3.5f}, true},
        {{12.5f, 2.5f}, false},  // in the notch, inside the box
        {{9.5f, 2}, false},     {{14.5f, 0.5f}, false}, {{10.5f, -0.5f}, false},
        {{10.5f, 4.5f}, false}, {{NAN, 0.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collider.OverlapPoint(c.world), c.inside) << c.world.x << ", " << c.world.y;
    }
    collider.SetPaths({{{20, 20}, {22, 20}, {22, 22}, {20, 22}}});
    EXPECT_FALSE(collider.OverlapPoint({10.5f, 0.5f}));
    EXPECT_TRUE(collider.OverlapPoint({31, 21}));
}

}  // namespace
