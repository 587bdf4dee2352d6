// What a still item hides whatever lies under it: left out of the dirty areas of a change
// below it, while every frame still comes out exactly as the same world drawn whole.

#include "engine/gfx/StillCovers.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

// Texels of varied colour; alpha varied too unless `opaque`, with `corner` texels cut clear
// at each corner (a rounded button).
eng::TexturePtr Patterned(int w, int h, int seed, bool opaque, int corner = 0) {
    std::vector<Colour32> texels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int k = (x + y * w) * 7 + seed * 31;
            const bool cut = (x < corner || x >= w - corner) && (y < corner || y >= h - corner);
            const int a = cut ? 0 : opaque ? 255 : 60 + k % 150;
            texels.push_back({static_cast<std::uint8_t>(k * 13),
                              static_cast<std::uint8_t>(k * 29 + 50),
                              static_cast<std::uint8_t>(255 - k * 5), static_cast<std::uint8_t>(a)});
        }
    }
    return std::make_shared<eng::Texture>(w, h, texels);
}

TEST(StillCovers, OpaqueTexelsAreABandOfOpaqueTexelsThroughTheMiddle) {
    struct Case {
        const char* what;
        eng::TexturePtr texture;
        RectInt source, expected;
    };
    auto clearMiddle = Patterned(9, 9, 1, true);
    clearMiddle->SetPixel(4, 4, {0, 0, 0, 0});
    const Case cases[] = {
        {"all opaque", Patterned(12, 8, 1, true), {0, 0, 12, 8}, {0, 0, 12, 8}},
        {"a part of it", Patterned(12, 8, 1, true), {2, 1, 6, 5}, {2, 1, 6, 5}},
        {"rounded corners", Patterned(16, 16, 2, true, 3), {0, 0, 16, 16}, {0, 3, 16, 10}},
        {"translucent", Patterned(8, 8, 3, false), {0, 0, 8, 8}, {}},
        {"clear in the middle", clearMiddle, {0, 0, 9, 9}, {}},
    };
    for (const Case& c : cases) {
        const RectInt found = eng::StillCovers::OpaqueTexels(*c.texture, c.source);
        EXPECT_EQ(found, c.expected) << c.what;
        for (int y = found.y; y < found.Top(); ++y) {
            for (int x = found.x; x < found.Right(); ++x) {
                ASSERT_EQ(c.texture->GetPixel(x, y).a, 255) << c.what << " at " << x << "," << y;
            }
        }
    }
}

// A 640 x 360 screen, one world unit a pixel: a picture over all of it, a translucent panel
// sliding under a still button of opaque texels (rounded corners), a sprite on top.
struct Scene {
    Scene() : compositor(eng::Compositor::Install(world, kWidth, kHeight)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = kHeight / 2.0f;
        Add(Patterned(30, 20, 1, false), {-320, -180, 0}, 22, 0);
        panel = Add(Patterned(12, 30, 2, false), {80.6f, -161.2f, 0}, 10.2f, 1);
        // The button's middle, pixel (435, 188), lies under the panel's slide.
        button = Add(Patterned(19, 18, 3, true, 4), {0.6f, -100.4f, 0}, 12.1f, 2);
        Add(Patterned(5, 5, 4, false), {200.8f, 120.2f, 0}, 3.8f, 3);
        world.Frame(1.0f / 60);
    }
    eng::SpriteRenderer* Add(eng::TexturePtr texture, eng::Vec3 at, float scale, int order) {
        eng::Object& o = world.CreateObject("sprite");
        o.SetLocalPosition(at);
        o.SetLocalScale({scale, scale, 1});
        auto& r = o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
        r.sortingOrder = order;
        return &r;
    }
    // The number of pixels unlike the same world drawn whole by a compositor of its own.
    int Unlike() {
        eng::Compositor fresh(kWidth, kHeight);
        fresh.Render(world);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                differing +=
                    compositor.Framebuffer().GetPixel(x, y) != fresh.Framebuffer().GetPixel(x, y);
            }
        }
        return differing;
    }

    static constexpr int kWidth = 640, kHeight = 360;
    eng::World world;
    eng::Compositor& compositor;
    eng::SpriteRenderer *panel, *button;
};

bool Redrawn(const eng::Compositor& compositor, int x, int y) {
    for (const RectInt& r : compositor.ChangedRects()) {
        if (x >= r.x && x < r.Right() && y >= r.y && y < r.Top()) return true;
    }
    return false;
}

TEST(StillCovers, APanelSlidingUnderAStillButtonLeavesTheButtonsInsideAlone) {
    Scene scene;
    const int midX = 435, midY = 188;
    struct Step {
        const char* what;
        float dx, alpha;
        eng::ColourF buttonTint;
        bool insideRedrawn;
    };
    const Step steps[] = {
        {"slides under it", 3.3f, 1, {1, 1, 1, 1}, false},
        {"slides and fades", 2.45f, 0.6f, {1, 1, 1, 1}, false},
        {"the button tinted", 1.7f, 0.6f, {0.8f, 1, 1, 1}, true},
        {"slides under the tinted button", 2.1f, 0.5f, {0.8f, 1, 1, 1}, true},
        {"the button translucent", 0.9f, 0.5f, {1, 1, 1, 0.7f}, true},
        {"slides under the translucent button", 3.9f, 0.4f, {1, 1, 1, 0.7f}, true},
        {"slides on under the button white again", -6.1f, 0.8f, {1, 1, 1, 1}, true},
        {"slides back", -2.2f, 1, {1, 1, 1, 1}, false},
    };
    for (const Step& step : steps) {
        eng::Object& panel = scene.panel->Owner();
        const eng::Vec3 p = panel.LocalPosition();
        panel.SetLocalPosition({p.x + 2 * step.dx, p.y, p.z});
        scene.panel->color = {1, 1, 1, step.alpha};
        scene.button->color = step.buttonTint;
        scene.world.Frame(1.0f / 60);
        ASSERT_FALSE(scene.compositor.ChangedRect().Empty()) << step.what;
        EXPECT_EQ(scene.Unlike(), 0) << step.what;
        EXPECT_EQ(Redrawn(scene.compositor, midX, midY), step.insideRedrawn) << step.what;
    }
}

}  // namespace
