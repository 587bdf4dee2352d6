#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "tests/support/Boxes.h"

namespace {

using eng::BoxCollider2D;
using eng::Collider2D;
using eng::LayerMask;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
using eng::World;

using testsupport::AddBox;

// Several little stacks of boxes, each at its own x, one behaviour per stack.
struct QueryScene {
    World world;
    QueryScene() {
        // x = 0: a near box in front of a far one.
        AddBox(world, "Far", {0, 0, 2}, nullptr, {4, 4});
        AddBox(world, "Near", {0, 0, -1});
        // x = 10: equal z; the later sibling is drawn on top.
        AddBox(world, "TieFirst", {10, 0, 0});
        AddBox(world, "TieSecond", {10, 0, 0});
        // x = 20: hierarchy order, not creation order, breaks a tie. The child is made last
        // but sits under the first root, so the second root comes after it.
        Object& first = AddBox(world, "RootFirst", {20, 0, 0});
        AddBox(world, "RootSecond", {20, 0, 0});
        AddBox(world, "ChildOfFirst", {0, 0, 0}, &first);
        // x = 30: layers.
        AddBox(world, "Layer0", {30, 0, 1}).SetLayer(0);
        AddBox(world, "Layer5", {30, 0, 0}).SetLayer(5);
        // x = 40: depth adds up through the parent.
        Object& deep = AddBox(world, "DeepParent", {40, 0, 3});
        AddBox(world, "ShallowChild", {0, 0, -4}, &deep);  // world z -1
        AddBox(world, "Middle", {40, 0, 0});
    }
    Object& Get(const char* name) { return *world.FindByName(name); }
};

std::string NameAt(const World& world, Vec2 point, LayerMask mask) {
    Collider2D* c = eng::Physics2D::OverlapPoint(world, point, mask);
    return c ? c->Owner().Name() : "";
}

TEST(Physics2D, OverlapPointPicksNearestTheCamera) {
    struct Case {
        const char* what;
        Vec2 point;
        LayerMask mask;
        std::function<void(QueryScene&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"smaller z is nearer", {0, 0}, {}, nullptr, "Near"},
        {"only the far box reaches here", {1.5f, 1.5f}, {}, nullptr, "Far"},
        {"nothing at all", {5, 5}, {}, nullptr, ""},
        {"tie: later sibling on top", {10, 0}, {}, nullptr, "TieSecond"},
        {"tie: depth-first order", {20, 0}, {}, nullptr, "RootSecond"},
        {"tie: child after its parent",
         {20, 0},
         {},
         [](QueryScene& s) { s.Get("RootSecond").SetActive(false); },
         "ChildOfFirst"},
        {"mask with every layer", {30, 0}, {}, nullptr, "Layer5"},
        {"mask of layer 0 only", {30, 0}, LayerMask::Of(0), nullptr, "Layer0"},
        {"mask of layer 5 only", {30, 0}, LayerMask::Of(5), nullptr, "Layer5"},
        {"empty mask", {30, 0}, LayerMask{0}, nullptr, ""},
        {"world z sums the parent's", {40, 0}, {}, nullptr, "ShallowChild"},
        {"disabled collider ignored",
         {0, 0},
         {},
         [](QueryScene& s) { s.Get("Near").GetComponent<Collider2D>()->SetEnabled(false); },
         "Far"},
        {"inactive object ignored",
         {0, 0},
         {},
         [](QueryScene& s) { s.Get("Near").SetActive(false); },
         "Far"},
        {"inactive parent hides the child",
         {40, 0},
         {},
         [](QueryScene& s) { s.Get("DeepParent").SetActive(false); },
         "Middle"},
        {"object being destroyed ignored",
         {0, 0},
         {},
         [](QueryScene& s) { s.world.Destroy(s.Get("Near")); },
         "Far"},
    };
    for (const auto& c : cases) {
        QueryScene scene;
        if (c.change) c.change(scene);
        EXPECT_EQ(NameAt(scene.world, c.point, c.mask), c.expected) << c.what;
    }
}

}  // namespace
