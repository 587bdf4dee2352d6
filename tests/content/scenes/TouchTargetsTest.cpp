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
            targets.push_back({box->Owner().Name(), std::abs(box->size.x * scale.x) / unit,
                               std::abs(box->size.y * scale.y) / unit});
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

INSTANTIATE_TEST_SUITE_P(EveryScene, TouchTargets_,
                         ::testing::Values(kMenuScene, kFreePaintingScene, kColourByNumberScene,
                                           kBrushPaintingScene, kTapColouringScene));

}  // namespace
}  // namespace Content
