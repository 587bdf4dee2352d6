// Fingers on the real activities, played through scripts: a second finger resting on the
// picture while the first paints adds nothing, and a palm on a region fills nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "content/pictures/Layers.h"
#include "content/scenes/Scenes.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/headless/ScriptPlayer.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace {

constexpr float kDt = 1.0f / 60;
const eng::LayerMask kPieces = eng::LayerMask::Of(Content::kDrawingLayer);
const eng::LayerMask kRegions = eng::LayerMask::Of(0);

void OpenScene(eng::World& world, int scene) {
    Content::SetUpGame(world, {});
    world.LoadSceneNow(scene);
    world.Frame(kDt);
}

// A failed ASSERT in here returns from Play alone: the failure is recorded, but the calling test
// carries on.
void Play(eng::World& world, const std::string& text) {
    eng::ScriptError error;
    const auto script = eng::ParseScript(text, "fingers", &error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_TRUE(eng::ScriptPlayer(world, 720, {}).Run(*script));
}

// Script points (y from the top) over colliders of the layers, `count` in a row on one collider
// and starting at least `from` rows down.
std::vector<eng::Vec2> RowOnOneCollider(const eng::World& world, eng::LayerMask layers, int count,
                                        float from) {
    // Rows are tried 20 pixels apart and points along a row 6 apart, so 12 points need one
    // collider that is unbroken over 66 pixels of a row.
    const eng::Camera& camera = *eng::Camera::Main(world);
    for (float y = from; y < 640; y += 20) {
        std::vector<eng::Vec2> run;
        const eng::Collider2D* on = nullptr;
        for (float x = 150; x < 700 && static_cast<int>(run.size()) < count; x += 6) {
            // Scripts count y down from the top and the camera counts it up from the bottom of a
            // screen 720 high: script y 200 is looked up as 520.
            const eng::Vec3 w = camera.ScreenToWorldPoint({x, 720 - y});
            const eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, {w.x, w.y}, layers);
            if (hit && !layers.Contains(hit->Owner().Layer())) hit = nullptr;
            // A gap or a different collider empties the run. The new collider's first point is
            // pushed just below, so a run never mixes two colliders.
            if (!hit || hit != on) run.clear();
            on = hit;
            if (hit) run.push_back({x, y});
        }
        if (static_cast<int>(run.size()) == count) return run;
    }
    ADD_FAILURE() << "no collider holds a row of " << count << " points";
    return {};
}

// Makes one script line, such as "touchdown 0 150.000000 200.000000 0.000000" for finger 0 at
// (150, 200); the last number is the contact's size.
std::string Finger(const char* what, int id, eng::Vec2 p, float size = 0) {
    return std::string(what) + " " + std::to_string(id) + " " + std::to_string(p.x) + " " +
           std::to_string(p.y) + " " + std::to_string(size) + "\n";
}

std::vector<eng::Colour32> CanvasPixels(eng::World& world) {
    return world.FindSingle<Paint::Fill_Drawable>()->drawable_texture->GetPixels();
}

TEST(TwoFingers, ASecondFingerWhileOnePaintsAddsNothing) {
    eng::World alone, both;
    OpenScene(alone, Content::kBrushPaintingScene);
    OpenScene(both, Content::kBrushPaintingScene);
    const auto stroke = RowOnOneCollider(alone, kPieces, 12, 200);
    const auto resting = RowOnOneCollider(alone, kPieces, 12, stroke[0].y + 60);
    ASSERT_FALSE(stroke.empty() || resting.empty());

    // Each step is a frame; where the second finger acts, the lone stroke waits a frame.
    std::string first = Finger("touchdown", 0, stroke[0]);
    std::string withSecond = first;
    // Each line of the second finger is matched by a one-frame wait in the lone script, ten in
    // all: one down, eight moves, one up. Without the waits the first finger's moves would fall on
    // different frames in the two worlds.
    auto second = [&](const char* what, eng::Vec2 p) {
        withSecond += Finger(what, 1, p);
        first += "frames 1\n";
    };
    for (size_t i = 1; i < stroke.size(); ++i) {
        first += Finger("touchmove", 0, stroke[i]);
        withSecond += Finger("touchmove", 0, stroke[i]);
        // The second finger lands after the first has already moved three times, so it meets a
        // stroke under way.
        if (i == 3) second("touchdown", resting[0]);
        if (i > 3) second("touchmove", resting[i]);
    }
    second("touchup", resting.back());
    first += Finger("touchup", 0, stroke.back()) + "frames 2\n";
    withSecond += Finger("touchup", 0, stroke.back()) + "frames 2\n";
    Play(alone, first);
    Play(both, withSecond);

    const auto painted = CanvasPixels(alone);
    int paintedCount = 0;
    for (const auto& p : painted) paintedCount += p.a > 0;
    // Two blank canvases would be equal as well, so the lone stroke first has to leave enough
    // pixels that are not fully transparent.
    EXPECT_GT(paintedCount, 100) << "the first finger's stroke paints";
    EXPECT_TRUE(CanvasPixels(both) == painted) << "the resting finger painted";
}

TEST(TwoFingers, APalmOnARegionFillsNothingAndAFingerDoes) {
    struct Case {
        float size;
        bool fills;
    } cases[] = {{0, true}, {60, true}, {400, false}};
    // A new world for each case, so that a region filled by one contact is not counted in the
    // next.
    for (const Case& c : cases) {
        eng::World world;
        OpenScene(world, Content::kTapColouringScene);
        const auto at = RowOnOneCollider(world, kRegions, 1, 200);
        ASSERT_FALSE(at.empty());
        // The contact's size is given on the touchdown only; the release goes out with size 0 in
        // every case.
        Play(world, Finger("touchdown", 0, at[0], c.size) + "frames 12\n" +
                        Finger("touchup", 0, at[0]) + "frames 2\n");
        int coloured = 0;
        for (const auto* region : world.FindAll<Paint::GiveColourToFill>(true)) {
            coloured += region->IsColoured();
        }
        // The count is exact: a finger that filled a second region would fail here too.
        EXPECT_EQ(coloured, c.fills ? 1 : 0) << "contact " << c.size << " pixels wide";
    }
}

}  // namespace
