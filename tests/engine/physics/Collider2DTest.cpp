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

// The same point asked again gets the answer it got, and a point tested again after the
// shape moved or took new paths gets the answer of where the shape is now, not a remembered
// one: asked twice at every step, inside then outside and back.
TEST(PolygonCollider2D, AskedAgainTheSameAnswerMovedOrReshapedANewOne) {
    eng::World world;
    eng::Object& o = world.CreateObject("shape");
    auto& collider =
        o.AddComponent<PolygonCollider2D>(std::vector<std::vector<Vec2>>{{{0, 0}, {2, 0}, {0, 2}}});
    struct Step {
        float moveX;   // the owner's x before the test
        bool reshape;  // the paths replaced by a far-away square first
        bool inside;   // at the point (1.5, 0.25)
    };
    const Step steps[] = {{0, false, true}, {3, false, false}, {0, false, true},
                          {0, true, false}, {0, false, false}, {-0.2f, false, false}};
    for (const Step& s : steps) {
        o.SetLocalPosition({s.moveX, 0, 0});
        if (s.reshape) collider.SetPaths({{{50, 50}, {52, 50}, {52, 52}, {50, 52}}});
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(collider.OverlapPoint({1.5f, 0.25f}), s.inside)
                << "x " << s.moveX << (s.reshape ? " reshaped" : "") << ", asked " << ask;
        }
    }
}

}  // namespace
