// Every touch target of every scene, shown or waiting in a hidden panel, takes a finger of
// at least 96 reference pixels (about 9 mm on a phone) each way, its hit area included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"

namespace Content {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kSmallestTarget = 96;

struct Target {
    std::string name;
    float width = 0, height = 0;  // reference pixels
};

// The box colliders under the scene's canvas, in reference pixels, hidden ones included.
std::vector<Target> TouchTargets(const eng::World& world) {
    std::vector<Target> targets;
    for (const eng::Canvas* canvas : world.FindAll<eng::Canvas>(true)) {
        const float unit = canvas->ReferencePixel();
        for (const eng::BoxCollider2D* box :
             canvas->Owner().GetComponentsInChildren<eng::BoxCollider2D>()) {
            const eng::Vec3 scale = box->Owner().LossyScale();
            targets.push_back({box->Owner().Name(), std::abs(box->Size().x * scale.x) / unit,
                               std::abs(box->Size().y * scale.y) / unit});
        }
    }
    return targets;
}

class TouchTargets_ : public ::testing::TestWithParam<int> {};

TEST_P(TouchTargets_, EveryHitAreaIsAtLeastNinetySixReferencePixels) {
    eng::World world;
    SetUpGame(world, {});
    world.LoadSceneNow(GetParam());
    for (int i = 0; i < 30; ++i) world.Frame(kDt);
    // Every hidden panel shown too: a control makes its collider when it first wakes.
    for (eng::Canvas* canvas : world.FindAll<eng::Canvas>(true)) {
        canvas->Owner().Walk([](eng::Object& o) { o.SetActive(true); });
    }
    world.Frame(kDt);
    const std::vector<Target> targets = TouchTargets(world);
    ASSERT_FALSE(targets.empty()) << "scene " << GetParam() << " shows no controls";
    for (const Target& t : targets) {
        EXPECT_GE(std::min(t.width, t.height), kSmallestTarget)
            << "scene " << GetParam() << ": '" << t.name << "' is " << t.width << " x " << t.height;
    }
}

// A control whose middle lies in another's hit area is one the child cannot reach where it
// looks to be: among the controls a scene shows as it opens, none covers another's middle.
// (Neighbours' generous hit areas may touch at their edges; a hidden panel covers everything on
// purpose when it shows.)
TEST_P(TouchTargets_, NoControlCoversTheMiddleOfAnother) {
    eng::World world;
    SetUpGame(world, {});
    world.LoadSceneNow(GetParam());
    for (int i = 0; i < 30; ++i) world.Frame(kDt);
    struct Box {
        std::string name;
        float left, right, bottom, top;
    };
    std::vector<Box> boxes;
    for (const eng::Canvas* canvas : world.FindAll<eng::Canvas>(false)) {
        for (const eng::BoxCollider2D* box :
             canvas->Owner().GetComponentsInChildren<eng::BoxCollider2D>()) {
            if (!box->IsActiveAndEnabled()) continue;
            const eng::Vec3 at = box->Owner().Position();
            const eng::Vec3 scale = box->Owner().LossyScale();
            const float cx = at.x + box->Offset().x * scale.x, cy = at.y + box->Offset().y * scale.y;
            const float hw = std::abs(box->Size().x * scale.x) / 2;
            const float hh = std::abs(box->Size().y * scale.y) / 2;
            boxes.push_back({box->Owner().Name(), cx - hw, cx + hw, cy - hh, cy + hh});
        }
    }
    ASSERT_GE(boxes.size(), 2u) << "scene " << GetParam();
    for (const Box& a : boxes) {
        const float x = (a.left + a.right) / 2, y = (a.bottom + a.top) / 2;
        for (const Box& b : boxes) {
            if (&a == &b) continue;
            const bool covered = b.left < x && x < b.right && b.bottom < y && y < b.top;
            EXPECT_FALSE(covered) << "scene " << GetParam() << ": '" << b.name
                                  << "' covers the middle of '" << a.name << "'";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TouchTargets_,
                         ::testing::Values(kMenuScene, kFreePaintingScene, kColourByNumberScene,
                                           kBrushPaintingScene, kTapColouringScene,
                                           kMagicPageScene));

}  // namespace
}  // namespace Content
